/*
 * Passes the device's low-memory signal on to this component's own memoryWarning listeners, from
 * Awake until OnDestroy.
 */
#include "core/facade/app_delegate_loudspeaker.h"

#include "platform/device/android_names.h"
#include "platform/device/java_bridge.h"
#include "platform/device/system_events.h"

ENGINE_REGISTER_TYPE(TBCore::AppDelegateLoudspeaker, "AppDelegateLoudspeaker");

namespace TBCore {
namespace {
constexpr const char* kBroadcastClass = engine::android::kBroadcastClass;
}

void AppDelegateLoudspeaker::Awake() {
    engine::JavaClass(kBroadcastClass).CallStatic<void>("Start");
    // The listener captures this, so the token is kept and OnDestroy must remove it before the
    // component is gone.
    m_deviceToken = engine::SystemEvents::AddLowMemoryListener([this] { SendMemoryWarning(); });
}

void AppDelegateLoudspeaker::OnDestroy() { engine::SystemEvents::RemoveLowMemoryListener(m_deviceToken); }

}  // namespace TBCore
