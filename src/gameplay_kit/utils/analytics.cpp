/*
 * Starts the social SDK in Awake and the analytics SDK in Start. Activations come from the
 * callback given to Init and from each resume, and both paths go through ReportActivation.
 */
#include "gameplay_kit/utils/analytics.h"

#include "platform/device/analytics_sdk.h"
#include "platform/device/social_sdk.h"
#include "platform/runtime/application.h"

ENGINE_REGISTER_TYPE(TBGameplay::Analytics, "Analytics");

namespace TBGameplay {

void Analytics::Reflect(engine::TypeBuilder<Analytics>& t) { t.Base<TBCore::BaseBehaviour>(); }

void Analytics::Awake() {
    engine::Application::setTargetFrameRate(TARGET_FRAME_RATE);
    engine::SocialSdk::Get().Init(&Analytics::ReportActivation);  // names no component: safe after this one is gone
}

void Analytics::Start() { engine::AnalyticsSdk::Get().Initialize(); }

void Analytics::OnApplicationPause(bool paused) {
    if (!paused) ReportActivation();
}

void Analytics::ReportActivation() {
    engine::SocialSdk& social = engine::SocialSdk::Get();
    // A resume that arrives before the SDK is ready is dropped, not queued.
    if (social.isInitialized()) social.ActivateApp();
}

}  // namespace TBGameplay
