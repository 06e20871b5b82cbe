#include "core/network/network_settings_manager.h"

#include "core/ui/core_ui.h"
#include "platform/device/reachability.h"

namespace TBCore::Network {

bool NetworkSettings::IsAirplaneMode() const {
    return engine::Reachability::internetReachability() == engine::NetworkReachability::NotReachable;
}

bool NetworkSettingsManager::CheckCanPlay(std::function<void()> closeCallback) {
    // Offline, only the forced-connection template is fetched; playing is always allowed.
    if (IsInAirplaneMode() && m_delegate) (void)m_delegate->GetForceConnectionPopUp();
    (void)closeCallback;
    return true;
}

}  // namespace TBCore::Network
