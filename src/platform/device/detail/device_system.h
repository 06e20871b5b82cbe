#pragma once
// DeviceSystem: ties the device services to an engine's life. At start it chooses the haptics
// backend (SDL rumble for window runs when a device opens, otherwise null) and fresh machine
// facts; when the engine ends, every device service goes back to its desktop defaults (test
// values, records, listeners, SDK stand-ins, the null haptics backend), so each engine starts clean.
#include "platform/runtime/frame_system.h"

namespace engine {

class EngineHub;

class DeviceSystem : public FrameSystem {
public:
    explicit DeviceSystem(EngineHub& engine);
    ~DeviceSystem() override;
    static void ResetAll();  // what the end of an engine does
};

}  // namespace engine
