/*
 * Provides the process-wide social SDK, falling back to a local one that records calls and counts
 * activations made after Init.
 */
#include "platform/device/local_social_sdk.h"

#include "platform/runtime/log.h"

namespace engine {
namespace {
std::unique_ptr<SocialSdk> g_installed;
}

SocialSdk& SocialSdk::Get() {
    if (!g_installed) g_installed = std::make_unique<LocalSocialSdk>();
    return *g_installed;
}

void SocialSdk::Install(std::unique_ptr<SocialSdk> sdk) { g_installed = sdk ? std::move(sdk) : std::make_unique<LocalSocialSdk>(); }

void LocalSocialSdk::Init(std::function<void()> onInitComplete) {
    m_calls.emplace_back("Init");
    m_initialized = true;
    // Runs last, so a callback that calls ActivateApp already finds the SDK initialized and is
    // counted.
    if (onInitComplete) onInitComplete();
}

void LocalSocialSdk::ActivateApp() {
    m_calls.emplace_back("ActivateApp");
    if (!m_initialized) Log::Warning("SocialSdk: app activation reported before Init");
    else ++m_activations;
}

}  // namespace engine
