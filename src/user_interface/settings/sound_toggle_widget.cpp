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

void SoundToggleWidget::OnMusicTooglePressed() {
    TBCore::Keystone::AudioAccess* audio = TBCore::Keystone::Instance().Audio();
    if (audio) {
        bool on = !audio->MusicEnabled();
        audio->SetMusicEnabled(on);
        audio->SetSFXEnabled(on);  // the two always end up equal
    }
    Refresh();
}

void SoundToggleWidget::Refresh() {
    TBCore::Keystone::AudioAccess* audio = TBCore::Keystone::Instance().Audio();
    bool musicOn = audio && audio->MusicEnabled();
    if (engine::SceneObject* on = m_on.get()) on->SetActive(musicOn);
    if (engine::SceneObject* off = m_off.get()) off->SetActive(!musicOn);
}

}  // namespace TBGameplay
