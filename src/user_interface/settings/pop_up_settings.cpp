/*
 * Drives the settings pop-up: Start puts the switches in the state Keystone reports, and each
 * press reads that state again, stores its opposite and plays the matching slide and sound. The
 * pop-up keeps no copy of the settings, so Keystone remains the single source for them. Handlers
 * are reached by the names registered in Reflect.
 */
#include "user_interface/settings/pop_up_settings.h"

#include <cctype>

#include "core/facade/keystone.h"
#include "core/facade/tamber.h"
#include "user_interface/settings/settings_sounds.h"

ENGINE_REGISTER_TYPE(TBUserInterface::PopUpSettings, "PopUpSettings");

namespace TBUserInterface {

// Content refers to these strings, so a renamed member must keep its old string or the bindings in
// content must change with it.
void PopUpSettings::Reflect(engine::TypeBuilder<PopUpSettings>& t) {
    t.Base<TBCore::UI::PopUpBase>()
        .Field("m_soundToggle", &PopUpSettings::m_soundToggle)
        .Field("m_hapticToggleGroup", &PopUpSettings::m_hapticToggleGroup)
        .Field("m_hapticToggle", &PopUpSettings::m_hapticToggle)
        .Field("m_feedbackButton", &PopUpSettings::m_feedbackButton)
        .Field("m_privacyPolicyButton", &PopUpSettings::m_privacyPolicyButton)
        .Method("OnSoundTogglePressed", &PopUpSettings::OnSoundTogglePressed)
        .Method("OnHapticTogglePressed", &PopUpSettings::OnHapticTogglePressed)
        .Method("OnClosePressed", &PopUpSettings::OnClosePressed)
        .Method("OnEmailPressed", &PopUpSettings::OnEmailPressed)
        .Method("OnPrivacyPolicyPressed", &PopUpSettings::OnPrivacyPolicyPressed);
}

void PopUpSettings::Start() {
    auto& keystone = TBCore::Keystone::Instance();
    bool sfxOn = keystone.Audio()->SFXEnabled();
    if (TBCore::UI::UIAnimator* sound = m_soundToggle.get()) sound->PlayAnimation(sfxOn ? ANIM_ON : ANIM_OFF);

    bool supported = keystone.Haptics()->GetSupported();
    // Must run before the activeInHierarchy test below: a toggle inside a group switched off here
    // counts as inactive, and its animation is skipped.
    if (engine::SceneObject* group = m_hapticToggleGroup.get()) group->SetActive(supported);
    if (TBCore::UI::UIAnimator* haptic = m_hapticToggle.get(); haptic && haptic->gameObject()->activeInHierarchy())
        haptic->PlayAnimation(keystone.Haptics()->GetEnabled() ? ANIM_ON : ANIM_OFF);

    if (engine::SceneObject* feedback = m_feedbackButton.get()) feedback->SetActive(false);
    if (engine::SceneObject* privacy = m_privacyPolicyButton.get()) privacy->SetActive(false);
    SettingsSounds::PlayButtonPositive();
}

void PopUpSettings::OnSoundTogglePressed() {
    TBCore::Keystone::AudioAccess* audio = TBCore::Keystone::Instance().Audio();
    // The new state, not the current one: with effects on, this is false, so false is stored and
    // SlideOff plays.
    bool on = !audio->SFXEnabled();
    audio->SetSFXEnabled(on);  // snapshot updated, both audio switches saved
    if (TBCore::UI::UIAnimator* sound = m_soundToggle.get()) sound->PlayAnimation(on ? ANIM_SLIDEON : ANIM_SLIDEOFF);
    if (on) SettingsSounds::PlayButtonPositive();
    else SettingsSounds::PlayButtonNegative();
}

// Doesn't check for haptics support itself; Start hides the group holding the switch where there
// is none.
void PopUpSettings::OnHapticTogglePressed() {
    TBCore::Keystone::HapticsAccess* haptics = TBCore::Keystone::Instance().Haptics();
    bool on = !haptics->GetEnabled();
    haptics->SetEnabled(on);  // saved
    if (TBCore::UI::UIAnimator* haptic = m_hapticToggle.get()) haptic->PlayAnimation(on ? ANIM_SLIDEON : ANIM_SLIDEOFF);
    if (on) SettingsSounds::PlayButtonPositive();
    else SettingsSounds::PlayButtonNegative();
}

// Nothing of this object is used after Close, as the sound call is static.
void PopUpSettings::OnClosePressed() {
    Close();
    SettingsSounds::PlayButtonNegative();  // restarts the close sound on the same channel
}

void PopUpSettings::OnEmailPressed() {
    // Tests airplane mode only, so a device with no connection but airplane mode off takes the
    // online branch.
    if (!TBCore::Tamber::IsInAirplaneMode()) {
        SettingsSounds::PlayButtonPositive();  // no feedback address is configured: no message is composed
        return;
    }
    TBCore::Tamber::ShowPopUpInfo(nullptr);
    SettingsSounds::PlayButtonNegative();
}

// Works byte by byte: "a b" gives "a%20b", and a two-byte UTF-8 character gives two escapes. A "%"
// becomes "%25", so escaping text twice changes it again.
std::string PopUpSettings::MyEscapeURL(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The bytes must be unsigned: a negative char is undefined for std::isalnum and would index
    // kHex out of range.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first, then the low four: "/" is 0x2F, so 2 and 15 pick "2" and "F".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace TBUserInterface
