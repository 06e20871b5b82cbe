/*
 * Builds synthetic SDL events and puts them on SDL's queue, where whatever polls SDL meets them
 * like real input. Each public method fills in one event, hands it to Push, directly or through
 * PushWindowEvent, and returns whether it was queued. Nothing is acted on here: a focus or
 * minimize event leaves the real window as it is.
 */
#include "platform/front_end/sdl_events.h"

#include <SDL.h>

#include "platform/front_end/game_window.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {

bool Push(SDL_Event& e) {
    // Starting SDL's video also starts events, so an open window is enough to pass this check.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) {
        Log::Error("SdlEvents: SDL is not running (no window is open)");
        return false;
    }
    e.common.timestamp = SDL_GetTicks();
    if (SDL_PushEvent(&e) < 0) {
        Log::Error("SdlEvents: the event was not queued ({})", SDL_GetError());
        return false;
    }
    return true;
}

bool PushWindowEvent(Uint8 kind) {
    // Input events fall back to window id 0, but a window event is refused when there is no window
    // to name.
    GameWindow* w = GameWindow::Current();
    if (!w) {
        Log::Error("SdlEvents: no window is open");
        return false;
    }
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = w->id();
    e.window.event = kind;
    return Push(e);
}

Uint32 WindowId() { return GameWindow::Current() ? GameWindow::Current()->id() : 0; }

}  // namespace

bool SdlEvents::PushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return Push(e);
}

bool SdlEvents::PushFocus(bool gained) { return PushWindowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST); }
bool SdlEvents::PushMinimized(bool minimized) { return PushWindowEvent(minimized ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED); }

bool SdlEvents::PushLifecycle(AppLifecycle event) {
    SDL_Event e{};
    // Any value other than the two tested becomes the terminating event.
    e.type = event == AppLifecycle::WillEnterBackground   ? SDL_APP_WILLENTERBACKGROUND
             : event == AppLifecycle::DidEnterForeground ? SDL_APP_DIDENTERFOREGROUND
                                                          : SDL_APP_TERMINATING;
    return Push(e);
}

bool SdlEvents::PushMouseButton(glm::vec2 p, bool down, int button) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = WindowId();
    e.button.which = 0;
    // Buttons come in as 0 left, 1 right, 2 middle, while SDL orders them left, middle, right;
    // other numbers count as left.
    e.button.button = static_cast<Uint8>(button == 1 ? SDL_BUTTON_RIGHT : button == 2 ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    // SDL's mouse positions are whole window units, so the fraction is cut: 12.9 becomes 12.
    e.button.x = static_cast<Sint32>(p.x);
    e.button.y = static_cast<Sint32>(p.y);
    return Push(e);
}

bool SdlEvents::PushMouseMotion(glm::vec2 p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    e.motion.which = 0;
    e.motion.x = static_cast<Sint32>(p.x);
    e.motion.y = static_cast<Sint32>(p.y);
    return Push(e);
}

bool SdlEvents::PushFinger(FingerPhase phase, glm::vec2 n, long long finger) {
    SDL_Event e{};
    e.type = phase == FingerPhase::Down ? SDL_FINGERDOWN : phase == FingerPhase::Move ? SDL_FINGERMOTION : SDL_FINGERUP;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    // Finger positions go through unscaled, as SDL expects 0..1 across the window rather than
    // window units.
    e.tfinger.x = n.x;
    e.tfinger.y = n.y;
    e.tfinger.pressure = 1.0f;
    e.tfinger.windowID = WindowId();
    return Push(e);
}

bool SdlEvents::PushKey(KeyCode key, bool down) {
    SDL_Keycode sym = SDLK_UNKNOWN;
    // F5 lies 4 above F1 and so becomes SDLK_F1 + 4, which relies on both sets numbering F1 to F12
    // without gaps.
    int k = static_cast<int>(key);
    if (k > 0 && k < 128) sym = static_cast<SDL_Keycode>(k);  // ASCII keys share their codes
    else if (key == KeyCode::UpArrow) sym = SDLK_UP;
    else if (key == KeyCode::DownArrow) sym = SDLK_DOWN;
    else if (key == KeyCode::LeftArrow) sym = SDLK_LEFT;
    else if (key == KeyCode::RightArrow) sym = SDLK_RIGHT;
    else if (k >= static_cast<int>(KeyCode::F1) && k <= static_cast<int>(KeyCode::F12)) sym = SDLK_F1 + (k - static_cast<int>(KeyCode::F1));
    if (sym == SDLK_UNKNOWN) {
        Log::Error("SdlEvents: key {} cannot be sent", KeyCodeName(key));
        return false;
    }
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = WindowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    // The keysym carries both codes; the scancode is looked up in the current keyboard layout to
    // match sym.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    return Push(e);
}

}  // namespace engine
