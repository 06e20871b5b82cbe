#pragma once
// Touch: one finger on the screen. The desktop build mirrors the primary pointer as finger 0.
#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f};  // moved since the last frame
    float deltaTime = 0.0f;         // seconds since the last frame
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Stationary;
};

}  // namespace engine
