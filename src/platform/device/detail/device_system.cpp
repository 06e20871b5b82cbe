/*
 * Registers a factory that builds a DeviceSystem for an engine, whose constructor picks the device
 * backends and whose destructor puts the device services back to their defaults. ResetAll is
 * static, so the same reset can be run without an engine.
 */
#include "platform/device/detail/device_system.h"

#include "platform/device/analytics_sdk.h"
#include "platform/device/detail/android_emulation.h"
#include "platform/device/detail/device_backends.h"
#include "platform/device/local_notifications.h"
#include "platform/device/permissions.h"
#include "platform/device/reachability.h"
#include "platform/device/social_sdk.h"
#include "platform/device/system_events.h"
#include "platform/runtime/engine_hub.h"

namespace engine {

// The constant exists for its initialiser, which registers the factory as a side effect.
static const bool s_registered = RegisterSystemFactory(kAudioSystem + 1, [](EngineHub& e) {
    return std::unique_ptr<FrameSystem>(std::make_unique<DeviceSystem>(e));
});

DeviceSystem::DeviceSystem(EngineHub& engine) {
    // The configuration says headless while Start asks for windowed, hence the negation.
    DeviceBackends::Start(!engine.config().headless);
}

DeviceSystem::~DeviceSystem() {
    ResetAll();
}

void DeviceSystem::ResetAll() {
    DeviceBackends::Stop();
    Reachability::Reset();
    Permissions::Reset();
    SystemEvents::Reset();
    LocalNotifications::Reset();
    AndroidEmulation::Reset();
    AnalyticsSdk::Install(nullptr);
    SocialSdk::Install(nullptr);
}

}  // namespace engine
