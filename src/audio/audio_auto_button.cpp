/*
 * Polls once per frame, without state of its own, and turns a primary-button press into one click
 * sound if the selected object passes the checks.
 */
#include "audio/audio_auto_button.h"

#include "audio/audio_manager.h"
#include "audio/audio_sound_list.h"
#include "core/facade/keystone.h"
#include "core/facade/tamber.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"

ENGINE_REGISTER_TYPE(TBAudio::AudioAutoButton, "AudioAutoButton");

namespace TBAudio {

void AudioAutoButton::LateUpdate() {
    TBCore::Keystone::AudioAccess* audio = TBCore::Keystone::Instance().Audio();
    if (!audio->SFXEnabled()) return;
    AudioSoundList* sounds = audio->AudioSoundList();
    if (!sounds || !sounds->AutoButton.audioClip) return;
    // True only in the frame the button goes down, so holding it does not repeat the click.
    if (!engine::Input::GetMouseButtonDown(0)) return;

    engine::EventSystem* events = engine::EventSystem::current();
    engine::SceneObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    // The null test comes first because the other two dereference selected; it also covers a
    // missing event system.
    if (!selected || !selected->GetComponent<engine::Selectable>() || selected->CompareTag(DONT_TRIGGER_AUTO_SOUND_TAG)) return;
    // Only the clip is handed over, so the list entry's volume plays no part here.
    TBCore::Tamber::PlayOneShotSFX(sounds->AutoButton.audioClip.get(), 1.0f, AudioManager::CHANNEL_SFX, 1.0f);
}

}  // namespace TBAudio
