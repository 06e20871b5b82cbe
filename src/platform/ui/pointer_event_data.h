#pragma once
// PointerEventData: what the event system knows about the pointer when it calls a handler.
#include <glm/vec2.hpp>

#include "platform/ui/raycast_result.h"

namespace engine {

class SceneObject;

struct PointerEventData {
    int button = 0;                         // 0 primary
    glm::vec2 position{0.0f};               // now, screen pixels, origin bottom-left
    glm::vec2 pressPosition{0.0f};          // where the press began
    RaycastResult pointerCurrentRaycast;    // topmost graphic under the pointer now
    RaycastResult pointerPressRaycast;      // topmost graphic when it went down
    SceneObject* pointerPress = nullptr;    // the object that took the press (down handler, else click handler)
    float clickTime = 0.0f;                 // unscaled time of the last click
    int clickCount = 0;                     // quick successive clicks on the same object
};

}  // namespace engine
