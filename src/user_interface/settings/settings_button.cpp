/*
 * Registers SettingsButton with the engine and exposes OnPress by name, so that a press wired up
 * in content data opens the settings pop-up.
 */
#include "user_interface/settings/settings_button.h"

#include "user_interface/settings/pop_up_settings.h"

ENGINE_REGISTER_TYPE(TBUserInterface::SettingsButton, "SettingsButton");

namespace TBUserInterface {

void SettingsButton::Reflect(engine::TypeBuilder<SettingsButton>& t) {
    t.Base<TBCore::BaseBehaviour>().Method("OnPress", &SettingsButton::OnPress);
}

void SettingsButton::OnPress() { TBCore::UI::PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::PREFAB_PATH); }

}  // namespace TBUserInterface
