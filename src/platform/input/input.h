#pragma once
// Input: the primary pointer, touches and keys as seen by this frame (sampled at the frame's start).
// Positions are logical screen pixels with the origin at the bottom-left.
#include <glm/vec3.hpp>

#include "platform/input/key_code.h"
#include "platform/input/touch.h"

namespace engine {

class Input {
public:
    static bool GetMouseButtonDown(int button);  // went down this frame (0 primary, 1 right, 2 middle)
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonUp(int button);    // came up this frame
    static glm::vec3 mousePosition();            // (x, y, 0)

    static int touchCount();                     // 1 while the primary pointer is down, and in the frame it comes up
    static Touch GetTouch(int index);            // index 0 only; others log an error and give a default touch

    static bool GetKeyDown(KeyCode key);         // went down this frame
    static bool GetKey(KeyCode key);             // held
    static bool GetKeyUp(KeyCode key);           // came up this frame
    static bool anyKeyDown();                    // a key or pointer button went down this frame
    static bool anyKey();                        // a key or pointer button is held
};

}  // namespace engine
