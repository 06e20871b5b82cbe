#include "platform/input/screen.h"

#include "platform/input/input_system.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {
const InputSystem::ScreenData& Data() {
    static const InputSystem::ScreenData defaults;
    InputSystem* s = InputSystem::Get();
    return s ? s->screen() : defaults;
}
}  // namespace

int Screen::width() { return Data().width; }
int Screen::height() { return Data().height; }
float Screen::dpi() { return Data().dpi; }
ScreenOrientation Screen::orientation() { return Data().orientation; }

Rect Screen::safeArea() {
    const auto& d = Data();
    if (d.safeAreaSet) return d.safeArea;
    return {0.0f, 0.0f, static_cast<float>(d.width), static_cast<float>(d.height)};
}

void Screen::SetResolution(int width, int height) {
    InputSystem* s = InputSystem::Get();
    if (!s) return;
    if (width <= 0 || height <= 0) {
        Log::Error("Screen: resolution {} x {} refused (both sides must be positive)", width, height);
        return;
    }
    s->screen().width = width;
    s->screen().height = height;
    s->screen().safeAreaSet = false;
    s->NotifyResized();  // canvases follow at once
}

void Screen::setSafeArea(const Rect& area) {
    InputSystem* s = InputSystem::Get();
    if (!s) return;
    if (area.width < 0 || area.height < 0) {
        Log::Error("Screen: a safe area needs a non-negative size");
        return;
    }
    s->screen().safeArea = area;
    s->screen().safeAreaSet = true;
}

void Screen::setDpi(float dpi) {
    InputSystem* s = InputSystem::Get();
    if (!s) return;
    if (!(dpi > 0)) {
        Log::Error("Screen: dpi {} refused (must be positive)", dpi);
        return;
    }
    s->screen().dpi = dpi;
}

void Screen::setOrientation(ScreenOrientation orientation) {
    if (InputSystem* s = InputSystem::Get()) s->screen().orientation = orientation;
}

}  // namespace engine
