/*
 * Triggers the Android key-press vibration through Java calls. The constructor looks up the
 * feedback constant and the player view once, and Trigger reuses both.
 */
#include "haptics/haptics_android.h"

#include "platform/device/java_bridge.h"
#include "platform/device/system_info.h"

namespace TBHaptics::Haptics {

// The view is reached through the current activity, so an activity must exist when this object is
// built.
HapticsAndroid::HapticsAndroid() {
    namespace android = engine::android;
    m_hapticFeedbackConstantsKey = engine::JavaClass(android::kHapticFeedbackConstants).GetStatic<int>(android::kVirtualKey);
    engine::JavaObject activity = engine::JavaClass(android::kPlayerClass).GetStatic<engine::JavaObject>(android::kCurrentActivity);
    m_playerView = activity.Get<engine::JavaObject>(android::kPlayerView);
}

bool HapticsAndroid::IsSupported() { return engine::SystemInfo::systemMemorySize() >= MIN_SYSTEM_MEMORY_MB; }

void HapticsAndroid::Trigger(int) { m_playerView.Call<bool>(engine::android::kPerformHapticFeedback, m_hapticFeedbackConstantsKey); }

}  // namespace TBHaptics::Haptics
