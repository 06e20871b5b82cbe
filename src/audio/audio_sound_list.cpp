/*
 * Registers the sound list as an engine asset type and binds its clip references to field names
 * spelled like the members, so a new sound needs a member and a line here.
 */
#include "audio/audio_sound_list.h"

ENGINE_REGISTER_TYPE(TBAudio::AudioSoundList, "AudioSoundList");

namespace TBAudio {

void AudioSoundList::Reflect(engine::TypeBuilder<AudioSoundList>& t) {
    t.Field("Example", &AudioSoundList::Example)
        .Field("ButtonPositive", &AudioSoundList::ButtonPositive)
        .Field("ButtonNegative", &AudioSoundList::ButtonNegative)
        .Field("AutoButton", &AudioSoundList::AutoButton)
        .Field("Talk", &AudioSoundList::Talk)
        .Field("NewRecord", &AudioSoundList::NewRecord)
        .Field("MusicMain", &AudioSoundList::MusicMain)
        .Field("MusicMenu", &AudioSoundList::MusicMenu);
}

}  // namespace TBAudio
