/*
 * Gives static access to the one ScreenData kept by the running InputSystem. Reads fall back to
 * default values while no engine runs, whereas the setters then return without storing anything.
 */
#include "platform/input/screen.h"

#include "platform/input/input_system.h"
#include "platform/runtime/log.h"

namespace engine {
int Screen::width() { return InputSystem::CurrentScreen().width; }
int Screen::height() { return InputSystem::CurrentScreen().height; }
float Screen::dpi() { return InputSystem::CurrentScreen().dpi; }
ScreenOrientation Screen::orientation() { return InputSystem::CurrentScreen().orientation; }

Rect Screen::safeArea() {
    const auto& d = InputSystem::CurrentScreen();
    if (d.safeAreaSet) return d.safeArea;
    return {0.0f, 0.0f, static_cast<float>(d.width), static_cast<float>(d.height)};
}

void Screen::SetResolution(int width, int height) {
    InputSystem* s = InputSystem::Get();
    if (!s) return;
    // A refused size leaves the old resolution and safe area in place, and the listener is not
    // called.
    if (width <= 0 || height <= 0) {
        Log::Error("Screen: resolution {} x {} refused (both sides must be positive)", width, height);
        return;
    }
    s->m_screen.width = width;
    s->m_screen.height = height;
    // The old rectangle was measured on the old screen, so safeArea() goes back to the full new
    // size. Set a custom area after the resolution, or it is lost here.
    s->m_screen.safeAreaSet = false;
    s->NotifyResized();  // canvases follow at once
}

void Screen::setSafeArea(const Rect& area) {
    InputSystem* s = InputSystem::Get();
    if (!s) return;
    if (area.width < 0 || area.height < 0) {
        Log::Error("Screen: a safe area needs a non-negative size");
        return;
    }
    s->m_screen.safeArea = area;
    s->m_screen.safeAreaSet = true;
}

void Screen::setDpi(float dpi) {
    InputSystem* s = InputSystem::Get();
    if (!s) return;
    // Written as a negation so that NaN is refused too; dpi <= 0 would let it through.
    if (!(dpi > 0)) {
        Log::Error("Screen: dpi {} refused (must be positive)", dpi);
        return;
    }
    s->m_screen.dpi = dpi;
}

void Screen::setOrientation(ScreenOrientation orientation) {
    if (InputSystem* s = InputSystem::Get()) s->m_screen.orientation = orientation;
}

}  // namespace engine
