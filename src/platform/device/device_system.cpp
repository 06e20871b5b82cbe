/*
 * Registers a factory for a DeviceSystem that opens the rumble device unless the engine is
 * headless, and on destruction closes it and resets the device services. The reset is a separate
 * static step that leaves the rumble device alone.
 */
#include "platform/device/device_system.h"

#include "platform/device/analytics_sdk.h"
#include "platform/device/android_emulation.h"
#include "platform/device/haptics_device.h"
#include "platform/device/local_notifications.h"
#include "platform/device/permissions.h"
#include "platform/device/reachability.h"
#include "platform/device/social_sdk.h"
#include "platform/device/system_events.h"
#include "platform/device/system_info.h"
#include "platform/runtime/engine_hub.h"

namespace engine {

static const bool s_registered = RegisterSystemFactory(kAudioSystem + 1, [](EngineHub& e) {
    return std::unique_ptr<FrameSystem>(std::make_unique<DeviceSystem>(e));
});

DeviceSystem::DeviceSystem(EngineHub& engine) {
    if (!engine.config().headless) HapticsDevice::OpenRumble();
}

DeviceSystem::~DeviceSystem() {
    // Closing is done here because ResetAll clears just the pulse count of the haptics device.
    HapticsDevice::CloseRumble();
    ResetAll();
}

void DeviceSystem::ResetAll() {
    SystemInfo::Reset();
    Reachability::Reset();
    Permissions::Reset();
    SystemEvents::Reset();
    LocalNotifications::Reset();
    AndroidEmulation::Reset();
    HapticsDevice::ResetPulseCount();
    AnalyticsSdk::Install(nullptr);
    SocialSdk::Install(nullptr);
}

}  // namespace engine
