#pragma once
// AnalyticsSdk: the analytics service the game starts. The desktop installs LocalAnalyticsSdk.
#include <memory>

namespace engine {

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual void Initialize() = 0;
    virtual bool isInitialized() const = 0;

    static AnalyticsSdk& Get();                               // the installed SDK (a fresh local stand-in until one is installed)
    static void Install(std::unique_ptr<AnalyticsSdk> sdk);  // null: a fresh local stand-in
};

}  // namespace engine
