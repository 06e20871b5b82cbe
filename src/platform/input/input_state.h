#pragma once
// InputState: the pointer buttons and keys as seen by this frame.
// Each button or key changes at most once per frame, so a press and a release that arrive
// together still give one frame with "down" and a later frame with "up" (the input system keeps
// the second change for the next frame).
#include <bitset>
#include <glm/vec2.hpp>

#include "platform/input/input_event.h"

namespace engine {

class InputState {
public:
    static constexpr int kButtons = 3;

    void BeginFrame();                    // forgets last frame's downs and ups
    bool Apply(const InputEvent& event);  // false: it would be a second change this frame (the caller keeps it for later)
    void Reset();                         // everything released, pointer at the origin

    bool button(int b) const;             // held
    bool buttonDown(int b) const;         // went down this frame
    bool buttonUp(int b) const;           // came up this frame
    glm::vec2 pointerPosition() const { return m_position; }
    glm::vec2 pointerDelta() const { return m_position - m_frameStartPosition; }

    bool key(KeyCode k) const;
    bool keyDown(KeyCode k) const;
    bool keyUp(KeyCode k) const;
    bool anyKeyDown() const;              // a key or a pointer button went down this frame
    bool anyKey() const;                  // a key or a pointer button is held

private:
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);
    struct Button {
        bool held = false, down = false, up = false;
    };
    Button m_buttons[kButtons];
    glm::vec2 m_position{0.0f};
    glm::vec2 m_frameStartPosition{0.0f};
    std::bitset<kKeys> m_keysHeld, m_keysDown, m_keysUp;
};

}  // namespace engine
