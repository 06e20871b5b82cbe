#pragma once
// HapticsDevice: the desktop's vibration motor. Every pulse is counted; when a window run found a
// haptic device (SDL rumble) the pulse is also played on it.
namespace engine {

class HapticsDevice {
public:
    static void Pulse();            // one short key-press vibration
    static int pulseCount();        // pulses since the start or the last reset
    static void ResetPulseCount();
    static bool hasRumble();        // an SDL haptic device is open

    // Engine internal (DeviceSystem): the SDL haptic device of window runs.
    static bool OpenRumble();       // false when there is none
    static void CloseRumble();
};

}  // namespace engine
