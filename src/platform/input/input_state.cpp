/*
 * Holds what is pressed now and what changed this frame, for three pointer buttons and the keys.
 * BeginFrame must run before a frame's events are applied: it clears the down and up marks but
 * leaves held states alone. Apply returns true when it is finished with an event, even an ignored
 * one, and false when the caller must offer it again in a later frame.
 */
#include "platform/input/input_state.h"

namespace engine {
namespace {
// Both ends are excluded, which keeps the value inside the bitsets, whose size is KeyCode::Count.
bool ValidKey(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
}  // namespace

void InputState::BeginFrame() {
    for (Button& b : m_buttons) b.down = b.up = false;
    m_keysDown.reset();
    m_keysUp.reset();
    // Taken before this frame's events, so pointerDelta covers all movement applied since.
    m_frameStartPosition = m_position;
}

void InputState::Reset() {
    for (Button& b : m_buttons) b = Button{};
    m_keysHeld.reset();
    m_keysDown.reset();
    m_keysUp.reset();
    m_position = m_frameStartPosition = glm::vec2(0.0f);
}

bool InputState::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::PointerMove:
            m_position = e.position;
            return true;
        case T::PointerDown:
        case T::PointerUp: {
            // Returning true uses the event up, so it cannot hold back those behind it.
            if (e.button < 0 || e.button >= kButtons) return true;  // a button we do not track
            Button& b = m_buttons[e.button];
            bool pressing = e.type == T::PointerDown;
            if (b.held == pressing) {  // no change of state: only the position counts
                if (e.hasPosition) m_position = e.position;
                return true;
            }
            // Comes before the position is touched, so a waiting event moves the pointer only when
            // it is finally applied. Down then up in one frame: the down sets held and down, and
            // the up is refused here until BeginFrame clears the mark.
            if (b.down || b.up) return false;  // already changed this frame
            if (e.hasPosition) m_position = e.position;
            b.held = pressing;
            (pressing ? b.down : b.up) = true;
            return true;
        }
        case T::KeyDown:
        case T::KeyUp: {
            if (!ValidKey(e.key)) return true;
            size_t k = static_cast<size_t>(e.key);
            bool pressing = e.type == T::KeyDown;
            // Tested before the once-per-frame rule, so a second press of a key that went down
            // this frame is used up instead of waiting.
            if (m_keysHeld[k] == pressing) return true;  // repeats and stray releases change nothing
            if (m_keysDown[k] || m_keysUp[k]) return false;
            m_keysHeld[k] = pressing;
            (pressing ? m_keysDown : m_keysUp)[k] = true;
            return true;
        }
    }
    return true;
}

bool InputState::button(int b) const { return b >= 0 && b < kButtons && m_buttons[b].held; }
bool InputState::buttonDown(int b) const { return b >= 0 && b < kButtons && m_buttons[b].down; }
bool InputState::buttonUp(int b) const { return b >= 0 && b < kButtons && m_buttons[b].up; }

bool InputState::key(KeyCode k) const { return ValidKey(k) && m_keysHeld[static_cast<size_t>(k)]; }
bool InputState::keyDown(KeyCode k) const { return ValidKey(k) && m_keysDown[static_cast<size_t>(k)]; }
bool InputState::keyUp(KeyCode k) const { return ValidKey(k) && m_keysUp[static_cast<size_t>(k)]; }

// Looks at changes, not held states, so a key kept down counts only in the frame it was pressed.
bool InputState::anyKeyDown() const {
    for (const Button& b : m_buttons)
        if (b.down) return true;
    return m_keysDown.any();
}

bool InputState::anyKey() const {
    for (const Button& b : m_buttons)
        if (b.held) return true;
    return m_keysHeld.any();
}

}  // namespace engine
