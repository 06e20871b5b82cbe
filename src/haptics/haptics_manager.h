#pragma once
// HapticsManager: short vibration feedback. One pulse on request, bursts of pulses at random short
// intervals; the player's switch lives in the store ("haptic_enabled"). Created by start-up on its
// own object "Haptics"; reached through Tamber::TriggerHaptics / Keystone::Haptics().
#include <memory>

#include "core/base_behaviour.h"
#include "core/facade/haptics_service.h"
#include "haptics/haptics_base.h"
#include "platform/runtime/routine.h"

namespace TBHaptics::Haptics {

class HapticsManager : public TBCore::BaseBehaviour, public TBCore::IHapticsService {
public:
    enum class HapticType : int { SELECTION = 0, LIGHT = 1, MEDIUM = 2, HEAVY = 3, NOTIFICATION = 4, SUCCESS = 5, WARNING = 6, FAIL = 7 };

    void Initialise();                       // the Android platform layer; Supported from it
    bool GetEnabled() const override;        // the stored switch, on by default
    void SetEnabled(bool enabled) override;  // stored (written at the store's next save)
    bool GetSupported() const override { return m_supported; }

    void Trigger(HapticType type);           // one pulse: needs the platform layer, support and the switch on
    void TriggerBurst(int hapticBurstAmount = 15, float timeBetweenHapticsBurst = 0.1f, HapticType hapticType = HapticType::MEDIUM,
                      bool useRealTime = false);  // pulses, each followed by a wait of between × [0, 1)

    // The facade's forms (types as int).
    void Trigger(int hapticType) override { Trigger(static_cast<HapticType>(hapticType)); }
    void TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, int hapticType, bool useRealTime) override {
        TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, static_cast<HapticType>(hapticType), useRealTime);
    }

    static void Reflect(engine::TypeBuilder<HapticsManager>& t);

private:
    engine::Routine PlayBurstSequence(int hapticBurstAmount, float timeBetweenHaptics, HapticType hapticType, bool useRealTime);

    std::unique_ptr<HapticsBase> m_haptics;
    bool m_supported = false;
};

}  // namespace TBHaptics::Haptics
