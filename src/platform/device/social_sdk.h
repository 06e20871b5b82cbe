#pragma once
// SocialSdk: the social-network service the game starts. The desktop installs LocalSocialSdk.
#include <functional>
#include <memory>

namespace engine {

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual void Init(std::function<void()> onInitComplete) = 0;  // the callback runs once the SDK is ready
    virtual bool isInitialized() const = 0;
    virtual void ActivateApp() = 0;                               // reports an app-activation event

    static SocialSdk& Get();                             // the installed SDK (a fresh local stand-in until one is installed)
    static void Install(std::unique_ptr<SocialSdk> sdk); // null: a fresh local stand-in
};

}  // namespace engine
