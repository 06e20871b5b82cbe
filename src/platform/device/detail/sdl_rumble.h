#pragma once
// SdlRumble: pulses played on the first SDL haptic device that can rumble.
#include <memory>

#include "platform/device/haptics_backend.h"

struct _SDL_Haptic;

namespace engine {

class SdlRumble : public HapticsBackend {
public:
    static std::unique_ptr<SdlRumble> Open();  // null when no device can rumble
    ~SdlRumble() override;                     // closes the device (and SDL when nothing else uses it)
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    void Pulse() override;
    bool rumbles() const override { return true; }
    const char* name() const override { return "sdl"; }

private:
    explicit SdlRumble(_SDL_Haptic* haptic) : m_haptic(haptic) {}
    _SDL_Haptic* m_haptic;
};

}  // namespace engine
