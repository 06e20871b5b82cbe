#pragma once
// PopUpSettings: the settings pop-up: a sound-effects switch, a vibration switch (only where haptics
// are supported) and a close button. Each switch is a UIAnimator with the states "On" and "Off"
// (resting looks, set when the pop-up opens) and "SlideOn" and "SlideOff" (the change after a press).
// Opened by SettingsButton from the template at PREFAB_PATH.
#include <string>
#include <string_view>

#include "core/ui/pop_up_base.h"
#include "core/ui/ui_animator.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace TBUserInterface {

class PopUpSettings : public TBCore::UI::PopUpBase {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Popups/PopUpSettings";
    static constexpr const char* ANIM_SLIDEON = "SlideOn";
    static constexpr const char* ANIM_SLIDEOFF = "SlideOff";
    static constexpr const char* ANIM_ON = "On";
    static constexpr const char* ANIM_OFF = "Off";

    void OnSoundTogglePressed();    // sound effects flipped (saved); slide and button sound
    void OnHapticTogglePressed();   // vibration flipped (saved); slide and button sound
    void OnClosePressed();          // Close, then ButtonNegative once more
    void OnEmailPressed();          // online: ButtonPositive; offline: the information pop-up and ButtonNegative
    void OnPrivacyPolicyPressed() {}  // no policy page is configured: does nothing
    static std::string MyEscapeURL(std::string_view text);  // percent-escaped for an address, spaces as "%20"

    void Start() override;          // switches set to the managers' state, extra buttons hidden, ButtonPositive
    static void Reflect(engine::TypeBuilder<PopUpSettings>& t);

private:
    engine::Ref<TBCore::UI::UIAnimator> m_soundToggle;
    engine::Ref<engine::SceneObject> m_hapticToggleGroup;
    engine::Ref<TBCore::UI::UIAnimator> m_hapticToggle;
    engine::Ref<engine::SceneObject> m_feedbackButton;
    engine::Ref<engine::SceneObject> m_privacyPolicyButton;
};

}  // namespace TBUserInterface
