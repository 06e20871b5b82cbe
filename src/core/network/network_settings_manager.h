#pragma once
// Network check: airplane mode is "the internet is not reachable".
#include <functional>

namespace TBCore::UI { class ICoreUIDelegate; }

namespace TBCore::Network {

class NetworkSettings {
public:
    bool IsAirplaneMode() const;  // neither carrier data nor local network reaches the internet
};

class NetworkSettingsManager {
public:
    void Initialise(UI::ICoreUIDelegate* coreUIDelegate) { m_delegate = coreUIDelegate; }
    bool IsInAirplaneMode() const { return m_settings.IsAirplaneMode(); }
    bool CheckCanPlay(std::function<void()> closeCallback = nullptr);  // always true; offline it only fetches the pop-up template

private:
    NetworkSettings m_settings;
    UI::ICoreUIDelegate* m_delegate = nullptr;
};

}  // namespace TBCore::Network
