#pragma once
// AudioClipReference: one named sound of the sound list, a clip and the volume it plays at.
//   "ButtonPositive": { "audioClip": "asset:audio/clips/ButtonPositive", "volume": 0.8 }
#include "platform/audio/audio_clip.h"
#include "platform/content/type_registry.h"
#include "platform/scene/ref.h"

namespace TBAudio {

class AudioClipReference {
public:
    engine::Ref<engine::AudioClip> audioClip;  // null: the reference plays nothing
    float volume = 1.0f;                       // times the channel's base volume

    static void Reflect(engine::TypeBuilder<AudioClipReference>& t);
};

}  // namespace TBAudio
