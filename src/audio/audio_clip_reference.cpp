/*
 * Binds the clip and its volume to the field names under which content data stores them.
 */
#include "audio/audio_clip_reference.h"

ENGINE_REGISTER_TYPE(TBAudio::AudioClipReference, "AudioClipReference");

namespace TBAudio {

void AudioClipReference::Reflect(engine::TypeBuilder<AudioClipReference>& t) {
    t.Field("audioClip", &AudioClipReference::audioClip).Field("volume", &AudioClipReference::volume);
}

}  // namespace TBAudio
