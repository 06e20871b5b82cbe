#pragma once
// LocalAnalyticsSdk: the desktop stand-in of the analytics SDK; records every call.
#include <string>
#include <vector>

#include "platform/device/analytics_sdk.h"

namespace engine {

class LocalAnalyticsSdk : public AnalyticsSdk {
public:
    void Initialize() override;                              // recorded as "Initialize"
    bool isInitialized() const override { return m_initialized; }
    const std::vector<std::string>& calls() const { return m_calls; }

private:
    bool m_initialized = false;
    std::vector<std::string> m_calls;
};

}  // namespace engine
