#pragma once
// NullHaptics: the backend of headless runs and of machines without a haptic device.
#include "platform/device/haptics_backend.h"

namespace engine {

class NullHaptics : public HapticsBackend {
public:
    void Pulse() override {}
    bool rumbles() const override { return false; }
    const char* name() const override { return "null"; }
};

}  // namespace engine
