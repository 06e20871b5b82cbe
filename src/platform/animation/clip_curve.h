#pragma once
// ClipCurve: one curve of a clip and the property it drives on the animator's object or a child.
//   {"path": "Lid/Handle", "property": "Transform.localPosition.y", "curve": {"keys": [[0, 0, 0, 0], [1, 2, 0, 0]]}}
#include <string>

#include "platform/animation/animation_bindings.h"
#include "platform/animation/animation_curve.h"

namespace engine {

struct ClipCurve {
    std::string path;       // "" = the animator's own object, "Child/Grandchild" below it
    std::string property;   // see AnimationBindings
    AnimationCurve curve;
    AnimationBindings::Target target;  // parsed from property when the clip loads

    static void Reflect(TypeBuilder<ClipCurve>& t);
};

}  // namespace engine
