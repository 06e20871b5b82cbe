#pragma once
// The up axis chosen for facing along a spline, from a transform's current world axes:
// 0 up, 1 minus up, 2 forward, 3 minus forward, 4 minus right (left), 5 right; any other value zero.
#include <glm/vec3.hpp>

#include "platform/scene/transform.h"

namespace TBGameplay {

inline glm::vec3 DirectionAxis(const engine::Transform& t, int directionVector) {
    switch (directionVector) {
        case 0: return t.up();
        case 1: return -t.up();
        case 2: return t.forward();
        case 3: return -t.forward();
        case 4: return -t.right();
        case 5: return t.right();
        default: return glm::vec3(0.0f);
    }
}

}  // namespace TBGameplay
