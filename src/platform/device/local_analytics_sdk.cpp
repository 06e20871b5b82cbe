/*
 * Shares one SDK instance across the process: Get creates the local recorder on first use, and
 * Install destroys the previous instance, so references from an earlier Get must not be kept.
 */
#include "platform/device/local_analytics_sdk.h"

namespace engine {
namespace {
std::unique_ptr<AnalyticsSdk> g_installed;
}

AnalyticsSdk& AnalyticsSdk::Get() {
    if (!g_installed) g_installed = std::make_unique<LocalAnalyticsSdk>();
    return *g_installed;
}

void AnalyticsSdk::Install(std::unique_ptr<AnalyticsSdk> sdk) { g_installed = sdk ? std::move(sdk) : std::make_unique<LocalAnalyticsSdk>(); }

void LocalAnalyticsSdk::Initialize() {
    m_calls.emplace_back("Initialize");
    m_initialized = true;
}

}  // namespace engine
