#pragma once
// LocalSocialSdk: the desktop stand-in of the social-network SDK. Init is ready at once (the
// callback runs inside Init); every call is recorded ("Init", "ActivateApp").
#include <string>
#include <vector>

#include "platform/device/social_sdk.h"

namespace engine {

class LocalSocialSdk : public SocialSdk {
public:
    void Init(std::function<void()> onInitComplete) override;
    bool isInitialized() const override { return m_initialized; }
    void ActivateApp() override;  // before Init: recorded, with one warning line
    const std::vector<std::string>& calls() const { return m_calls; }
    int activations() const { return m_activations; }

private:
    bool m_initialized = false;
    int m_activations = 0;
    std::vector<std::string> m_calls;
};

}  // namespace engine
