#pragma once
// SettingsButton: a button that opens the settings pop-up.
// Content: "onClick": [{"target": "#settingsButton", "method": "SettingsButton.OnPress"}]
#include "core/base_behaviour.h"

namespace TBUserInterface {

class SettingsButton : public TBCore::BaseBehaviour {
public:
    void OnPress();  // shows a PopUpSettings from its template, without a closed callback
    static void Reflect(engine::TypeBuilder<SettingsButton>& t);
};

}  // namespace TBUserInterface
