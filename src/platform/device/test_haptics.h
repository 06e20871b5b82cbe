#pragma once
// TestHaptics: a haptics backend that counts pulses. While it lives it stands in front of the
// backend the engine chose; the newest one wins, and the one before comes back when it ends.
#include "platform/device/haptics_backend.h"

namespace engine {

class TestHaptics : public HapticsBackend {
public:
    TestHaptics();   // in use from now on
    ~TestHaptics() override;
    TestHaptics(const TestHaptics&) = delete;
    TestHaptics& operator=(const TestHaptics&) = delete;

    void Pulse() override { ++m_pulses; }
    bool rumbles() const override { return false; }
    const char* name() const override { return "test"; }

    int pulses() const { return m_pulses; }  // since it was made or last reset
    void Reset() { m_pulses = 0; }

private:
    int m_pulses = 0;
};

}  // namespace engine
