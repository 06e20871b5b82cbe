#pragma once
// UIToggle: Toggle() flips each of its UI objects on or off by its own active flag.
//   { "type": "UIToggle", "uiObjects": ["#panel", "#hint"] }
#include <vector>

#include "core/base_behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

class UIToggle : public TBCore::BaseBehaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> uiObjects;

    void Toggle();  // each object inverted separately, in order
    static void Reflect(engine::TypeBuilder<UIToggle>& t);
};
