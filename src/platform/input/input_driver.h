#pragma once
// InputDriver: input made by code (tests, the autoplay player). Each call queues an event that the
// running engine applies at the start of its next frame; a press and a release queued together
// give "down" in that frame and "up" in the frame after.
#include <glm/vec2.hpp>

#include "platform/input/key_code.h"

namespace engine {

class InputDriver {
public:
    static void Press(glm::vec2 position, int button = 0);    // pointer goes down there
    static void Move(glm::vec2 position);                     // pointer moves (held or not)
    static void Release(int button = 0);                      // pointer comes up where it is
    static void Release(glm::vec2 position, int button = 0);  // pointer comes up there
    static void Tap(glm::vec2 position);                      // Press then Release at the same place
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
};

}  // namespace engine
