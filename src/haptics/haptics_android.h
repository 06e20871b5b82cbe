#pragma once
// HapticsAndroid: vibration through the Android view system's standard key-press feedback
// (the player view's performHapticFeedback with HapticFeedbackConstants.VIRTUAL_KEY), reached
// through the engine's Android bridge. Every type gives the same feedback.
#include "haptics/haptics_base.h"
#include "platform/device/java_object.h"

namespace TBHaptics::Haptics {

class HapticsAndroid : public HapticsBase {
public:
    static constexpr int MIN_SYSTEM_MEMORY_MB = 1024;  // devices with less get no haptics

    HapticsAndroid();                   // reads VIRTUAL_KEY and finds the player view
    bool IsSupported() override;        // system memory of MIN_SYSTEM_MEMORY_MB or more
    void Trigger(int type) override;    // performHapticFeedback(VIRTUAL_KEY) on the player view; its answer is not used

    int hapticFeedbackConstantsKey() const { return m_hapticFeedbackConstantsKey; }
    const engine::JavaObject& playerView() const { return m_playerView; }

private:
    int m_hapticFeedbackConstantsKey = 0;
    engine::JavaObject m_playerView;
};

}  // namespace TBHaptics::Haptics
