/*
 * Answers game code's questions about the pointer, touches and keys by reading the running input
 * system's state for this frame. It changes nothing itself, so repeated calls within a frame agree
 * once input has been sampled. The single touch is derived from pointer button 0, so a mouse click
 * also shows up as a touch.
 */
#include "platform/input/input.h"

#include "platform/input/input_system.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

namespace engine {
namespace {
// With no input system, callers get a default state with nothing held and the pointer at the
// origin, so they need no null check.
const InputState& State() {
    static const InputState idle;
    InputSystem* s = InputSystem::Get();
    return s ? s->state() : idle;
}


// Button 3, for example, logs an error naming the calling method and returns false, and the && in
// the callers then skips the state lookup.
bool ValidButton(int button, const char* call) {
    if (button >= 0 && button < InputState::kButtons) return true;
    Log::Error("Input.{}: no mouse button {} (0 primary, 1 right, 2 middle)", call, button);
    return false;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) { return ValidButton(button, "GetMouseButtonDown") && State().buttonDown(button); }
bool Input::GetMouseButton(int button) { return ValidButton(button, "GetMouseButton") && State().button(button); }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button, "GetMouseButtonUp") && State().buttonUp(button); }

glm::vec3 Input::mousePosition() {
    glm::vec2 p = State().pointerPosition();
    return {p.x, p.y, 0.0f};
}

int Input::touchCount() {
    const InputState& s = State();
    // The release frame counts too, although the button is no longer held; otherwise GetTouch
    // could not report the Ended phase.
    return s.button(0) || s.buttonUp(0) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    if (index != 0 || touchCount() == 0) {
        Log::Error("Input.GetTouch: no touch with index {} (touchCount is {})", index, touchCount());
        return {};
    }
    const InputState& s = State();
    Touch t;
    t.position = s.pointerPosition();
    t.deltaPosition = s.pointerDelta();
    t.deltaTime = InputSystem::Get() ? Time::unscaledDeltaTime() : 0.0f;
    // The order sets priority: a press or release wins over movement. A held pointer that went
    // from (100, 200) to (103, 200) has a delta of (3, 0) and is Moved.
    if (s.buttonDown(0)) t.phase = TouchPhase::Began;
    else if (s.buttonUp(0)) t.phase = TouchPhase::Ended;
    else if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) t.phase = TouchPhase::Moved;
    else t.phase = TouchPhase::Stationary;
    return t;
}

bool Input::GetKeyDown(KeyCode key) { return State().keyDown(key); }
bool Input::GetKey(KeyCode key) { return State().key(key); }
bool Input::GetKeyUp(KeyCode key) { return State().keyUp(key); }
bool Input::anyKeyDown() { return State().anyKeyDown(); }
bool Input::anyKey() { return State().anyKey(); }

}  // namespace engine
