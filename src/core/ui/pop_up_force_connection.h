#pragma once
// PopUpForceConnection: asks the player to go online; checks once a second and closes itself when
// the device is online again. A back press does not close it.
#include "core/ui/pop_up_base.h"

namespace TBCore::UI {

class PopUpForceConnection : public PopUpBase {
public:
    static constexpr float CHECK_TIME = 1.0f;  // seconds between connection checks

    bool AllowHardBackButtonPress() override { return false; }
    float timer() const { return m_timer; }
    void Update() override;  // every CHECK_TIME seconds: closes when no longer in airplane mode
    static void Reflect(engine::TypeBuilder<PopUpForceConnection>& t);

private:
    bool m_autoCloseWhenConnection = false;  // content setting, not consulted
    float m_timer = 1.0f;
};

}  // namespace TBCore::UI
