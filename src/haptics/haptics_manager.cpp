/*
 * Gates vibration requests and hands them to the platform layer. Single pulses and the pulses of a
 * burst go through the same check of layer, support and stored switch, so a burst falls silent if
 * the switch goes off midway. Initialise has to run first: until then there is no layer and a
 * request does nothing.
 */
#include "haptics/haptics_manager.h"

#include <random>

#include "core/facade/tamber.h"
#include "core/save_data/buckets.h"
#include "haptics/haptics_android.h"
#include "platform/runtime/clock.h"

ENGINE_REGISTER_TYPE(TBHaptics::Haptics::HapticsManager, "HapticsManager");

namespace TBHaptics::Haptics {
namespace {
using TBCore::SaveData::BucketHaptic;
}  // namespace

void HapticsManager::Reflect(engine::TypeBuilder<HapticsManager>& t) { t.Base<TBCore::BaseBehaviour>(); }

void HapticsManager::Initialise() {
    m_haptics = std::make_unique<HapticsAndroid>();
    // Asked once and kept, so later pulses and GetSupported use this answer without asking the
    // device again.
    m_supported = m_haptics->IsSupported();
}

bool HapticsManager::GetEnabled() const { return TBCore::Tamber::GetBool(BucketHaptic::HAPTIC_ENABLED, true); }

void HapticsManager::SetEnabled(bool enabled) { TBCore::Tamber::SetBool(BucketHaptic::HAPTIC_ENABLED, enabled); }

void HapticsManager::Trigger(HapticType type) {
    if (m_haptics && m_supported && GetEnabled()) m_haptics->Trigger(static_cast<int>(type));
}

void HapticsManager::TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType, bool useRealTime) {
    StartCoroutine(PlayBurstSequence(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime));
}

engine::Routine HapticsManager::PlayBurstSequence(int hapticBurstAmount, float timeBetweenHaptics, HapticType hapticType, bool useRealTime) {
    // A fresh generator seeded from the device clock: bursts differ from run to run, and the
    // engine's seeded stream (spawners, opponents) is left untouched.
    std::mt19937 random(static_cast<std::uint32_t>(engine::Clock::NowEpochMilliseconds()));
    std::uniform_real_distribution<float> fraction(0.0f, 1.0f);
    for (int i = 0; i < hapticBurstAmount; ++i) {
        Trigger(hapticType);
        // Drawn anew for each pulse: with 0.1 s between and a draw of 0.25, the wait is 0.025 s.
        float wait = timeBetweenHaptics * fraction(random);
        if (useRealTime) co_await engine::WaitForSecondsRealtime(wait);
        else co_await engine::WaitForSeconds(wait);
    }
}

}  // namespace TBHaptics::Haptics
