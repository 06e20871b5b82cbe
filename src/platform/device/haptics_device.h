#pragma once
// HapticsDevice: the desktop's vibration motor, as the Android bridge's performHapticFeedback
// reaches it. Pulses go to the backend in use (see haptics_backend.h).
namespace engine {

class HapticsDevice {
public:
    static void Pulse();               // one short key-press vibration
    static bool hasRumble();           // the pulses reach a motor (an SDL haptic device is open)
    static const char* backendName();  // "sdl", "null" or "test"
};

}  // namespace engine
