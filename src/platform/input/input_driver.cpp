/*
 * Lets code act as the player by turning each call into an input event and pushing it onto the
 * running input system's queue.
 */
#include "platform/input/input_driver.h"

#include "platform/input/input_system.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {
// With no input system the event is logged and lost, not kept for a later engine.
void Queue(const InputEvent& e) {
    InputSystem* s = InputSystem::Get();
    if (!s) {
        Log::Error("InputDriver: no engine with an input system is running; the event is dropped");
        return;
    }
    s->Push(e);
}
}  // namespace

void InputDriver::Press(glm::vec2 position, int button) { Queue(InputEvent::Down(position, button)); }
void InputDriver::Move(glm::vec2 position) { Queue(InputEvent::Move(position)); }
void InputDriver::Release(int button) { Queue(InputEvent::Up(button)); }
void InputDriver::Release(glm::vec2 position, int button) { Queue(InputEvent::Up(position, button)); }
// Two taps queued together take four frames: down, up, down, up, because button 0 can change only
// once per frame.
void InputDriver::Tap(glm::vec2 position) {
    Queue(InputEvent::Down(position));
    Queue(InputEvent::Up(position));
}
void InputDriver::KeyDown(KeyCode key) { Queue(InputEvent::Key(key, true)); }
void InputDriver::KeyUp(KeyCode key) { Queue(InputEvent::Key(key, false)); }

}  // namespace engine
