#include "user_interface/settings/sound_toggle_widget.h"

#include "core/facade/keystone.h"

ENGINE_REGISTER_TYPE(TBGameplay::SoundToggleWidget, "SoundToggleWidget");

namespace TBGameplay {

void SoundToggleWidget::Reflect(engine::TypeBuilder<SoundToggleWidget>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_on", &SoundToggleWidget::m_on)
        .Field("m_off", &SoundToggleWidget::m_off)
        .Method("OnMusicTooglePressed", &SoundToggleWidget::OnMusicTooglePressed);
}

void SoundToggleWidget::Start() { Refresh(); }

void SoundToggleWidget::Update() {
    // The settings pop-up switches sound effects on its own: follow it.
    if (AllOn() != m_shownOn) Refresh();
}

bool SoundToggleWidget::AllOn() {
    TBCore::Keystone::AudioAccess* audio = TBCore::Keystone::Instance().Audio();
    return audio->MusicEnabled() && audio->SFXEnabled();
}

void SoundToggleWidget::OnMusicTooglePressed() {
    TBCore::Keystone::AudioAccess* audio = TBCore::Keystone::Instance().Audio();
    // Shown off while anything is silent, so a press from there switches everything on.
    bool on = !AllOn();
    audio->SetMusicEnabled(on);
    audio->SetSFXEnabled(on);  // the two always end up equal
    Refresh();
}

void SoundToggleWidget::Refresh() {
    m_shownOn = AllOn();
    if (engine::SceneObject* on = m_on.get()) on->SetActive(m_shownOn);
    if (engine::SceneObject* off = m_off.get()) off->SetActive(!m_shownOn);
}

}  // namespace TBGameplay
