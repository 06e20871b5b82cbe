#pragma once
// DeviceBackends: which haptics backend and device facts the device services use. The engine
// chooses at start and lets go at its end; test backends stand in front while they live.
namespace engine {

class DeviceFacts;
class HapticsBackend;

class DeviceBackends {
public:
    static void Start(bool windowed);  // SDL rumble for window runs when a device opens, else null; fresh machine facts
    static void Stop();                // closes the haptic device: null backend; fresh machine facts

    static HapticsBackend& Haptics();  // the newest test backend, else the chosen one
    static DeviceFacts& Facts();       // the newest test facts, else the machine's

    static void PushTest(HapticsBackend* backend);
    static void RemoveTest(HapticsBackend* backend);
    static void PushTest(DeviceFacts* facts);
    static void RemoveTest(DeviceFacts* facts);
};

}  // namespace engine
