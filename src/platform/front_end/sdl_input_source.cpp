/*
 * Turns SDL mouse, touch and key events into the engine's input events. Take converts each event
 * as it is handed over and adds the result to a pending list; Poll later passes that list on in
 * arrival order. Mouse and touch feed one pointer, so a touch is reported as button 0 and one
 * finger is followed at a time. Positions go through the window, which maps them to screen
 * coordinates.
 */
#include "platform/front_end/sdl_input_source.h"

#include <SDL.h>

#include "platform/front_end/game_window.h"

namespace engine {
namespace {

// -1 marks a button with no counterpart here, such as a side button; Take then drops the event.
int Button(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

KeyCode Key(SDL_Keycode k) {
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return static_cast<KeyCode>(k);  // ASCII in both
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: break;
    }
    // The F keys have consecutive codes, so the distance from F1 carries over: SDLK_F3 is 2 past
    // SDLK_F1 and becomes KeyCode::F1 + 2.
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    return KeyCode::None;
}

}  // namespace

void SdlInputSource::Poll(double, std::vector<InputEvent>& out) {
    // Appends, so whatever the caller already has in the list stays; clearing afterwards keeps an
    // event from being delivered twice.
    out.insert(out.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
}

// True means the kind of event was recognised, even when nothing was queued for it, as with a key
// that maps to None.
bool SdlInputSource::Take(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // touches arrive as finger events too
            int b = Button(e.button.button);
            if (b < 0) return true;
            glm::vec2 p = m_window.WindowToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            m_pending.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Down(p, b) : InputEvent::Up(p, b));
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            m_pending.push_back(InputEvent::Move(m_window.WindowToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)})));
            return true;
        case SDL_FINGERDOWN:
            // Once the followed finger lifts, only a new touch takes its place: with fingers 1 and
            // 2 down, lifting 1 sets m_finger to -1, and moves of 2 still fail the id check.
            if (m_finger >= 0) return true;  // only the first finger is the pointer
            m_finger = static_cast<long long>(e.tfinger.fingerId);
            m_pending.push_back(InputEvent::Down(m_window.NormalizedToScreen({e.tfinger.x, e.tfinger.y})));
            return true;
        case SDL_FINGERMOTION:
            if (static_cast<long long>(e.tfinger.fingerId) != m_finger) return true;
            m_pending.push_back(InputEvent::Move(m_window.NormalizedToScreen({e.tfinger.x, e.tfinger.y})));
            return true;
        case SDL_FINGERUP:
            if (static_cast<long long>(e.tfinger.fingerId) != m_finger) return true;
            m_finger = -1;
            m_pending.push_back(InputEvent::Up(m_window.NormalizedToScreen({e.tfinger.x, e.tfinger.y})));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat of a held key is not a new press.
            if (e.key.repeat) return true;
            KeyCode k = Key(e.key.keysym.sym);
            if (k != KeyCode::None) m_pending.push_back(InputEvent::Key(k, e.type == SDL_KEYDOWN));
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
