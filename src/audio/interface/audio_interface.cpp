/*
 * Registers the audio interface as a scene component and binds its mixer, four snapshots and sound
 * list to the keys a scene uses, on top of the base's own fields, for the manager to read through
 * IDelegate.
 */
#include "audio/interface/audio_interface.h"

ENGINE_REGISTER_TYPE(TBAudio::Interface::AudioInterface, "AudioInterface");

namespace TBAudio::Interface {

void AudioInterface::Reflect(engine::TypeBuilder<AudioInterface>& t) {
    t.Base<TBCore::Interface::AudioInterfaceBase>()
        .Field("m_audioMixer", &AudioInterface::m_audioMixer)
        .Field("m_allSnapshot", &AudioInterface::m_allSnapshot)
        .Field("m_noneSnapshot", &AudioInterface::m_noneSnapshot)
        .Field("m_musicSnapshot", &AudioInterface::m_musicSnapshot)
        .Field("m_sfxSnapshot", &AudioInterface::m_sfxSnapshot)
        .Field("m_audioSoundList", &AudioInterface::m_audioSoundList);
}

}  // namespace TBAudio::Interface
