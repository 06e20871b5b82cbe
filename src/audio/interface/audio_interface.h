#pragma once
// AudioInterface: the scene component that hands the audio manager its mixer, the four snapshots
// and the sound list. Start-up finds it through Bootstrap's m_audioInterface.
//   { "type": "AudioInterface", "m_audioMixer": "asset:audio/MainMixer", "m_allSnapshot": "asset:audio/MainMixer#all",
//     "m_noneSnapshot": "...#none", "m_musicSnapshot": "...#music", "m_sfxSnapshot": "...#SFX",
//     "m_audioSoundList": "asset:audio/SoundList" }
#include "audio/audio_manager.h"
#include "audio/audio_sound_list.h"
#include "core/interface/audio_interface_base.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_mixer_snapshot.h"
#include "platform/scene/ref.h"

namespace TBAudio::Interface {

class AudioInterface : public TBCore::Interface::AudioInterfaceBase, public AudioManager::IDelegate {
public:
    engine::AudioMixer* GetAudioMixer() override { return m_audioMixer.get(); }
    engine::AudioMixerSnapshot* GetAllSnapshot() override { return m_allSnapshot.get(); }
    engine::AudioMixerSnapshot* GetNoneSnapshot() override { return m_noneSnapshot.get(); }
    engine::AudioMixerSnapshot* GetMusicSnapshot() override { return m_musicSnapshot.get(); }
    engine::AudioMixerSnapshot* GetSFXSnapshot() override { return m_sfxSnapshot.get(); }
    AudioSoundList* GetAudioSoundList() override { return m_audioSoundList.get(); }

    static void Reflect(engine::TypeBuilder<AudioInterface>& t);

private:
    engine::Ref<engine::AudioMixer> m_audioMixer;
    engine::Ref<engine::AudioMixerSnapshot> m_allSnapshot;
    engine::Ref<engine::AudioMixerSnapshot> m_noneSnapshot;
    engine::Ref<engine::AudioMixerSnapshot> m_musicSnapshot;
    engine::Ref<engine::AudioMixerSnapshot> m_sfxSnapshot;
    engine::Ref<AudioSoundList> m_audioSoundList;
};

}  // namespace TBAudio::Interface
