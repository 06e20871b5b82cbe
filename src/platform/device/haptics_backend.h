#pragma once
// HapticsBackend: what plays the haptics device's pulses. The engine chooses one at start (SDL
// rumble for window runs when a haptic device opens, otherwise the null backend); a test puts a
// TestHaptics in front of it.
namespace engine {

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Pulse() = 0;              // one short key-press vibration
    virtual bool rumbles() const = 0;      // the pulses reach a motor
    virtual const char* name() const = 0;  // "sdl", "null" or "test"
};

}  // namespace engine
