#pragma once
// InputEvent: one change of the pointer or the keyboard, as an input source reports it.
#include <glm/vec2.hpp>

#include "platform/input/key_code.h"

namespace engine {

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };

    Type type = Type::PointerMove;
    glm::vec2 position{0.0f};   // pointer events: logical screen pixels, origin bottom-left
    bool hasPosition = true;    // PointerUp without a position: where the pointer is
    int button = 0;             // 0 primary (left button, first finger), 1 right, 2 middle
    KeyCode key = KeyCode::None;

    static InputEvent Down(glm::vec2 p, int button = 0) { return {Type::PointerDown, p, true, button, KeyCode::None}; }
    static InputEvent Move(glm::vec2 p) { return {Type::PointerMove, p, true, 0, KeyCode::None}; }
    static InputEvent Up(int button = 0) { return {Type::PointerUp, {}, false, button, KeyCode::None}; }
    static InputEvent Up(glm::vec2 p, int button = 0) { return {Type::PointerUp, p, true, button, KeyCode::None}; }
    static InputEvent Key(KeyCode k, bool down) { return {down ? Type::KeyDown : Type::KeyUp, {}, false, 0, k}; }
};

}  // namespace engine
