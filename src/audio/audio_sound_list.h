#pragma once
// AudioSoundList: the data asset that names every sound the program asks for, so code plays
// "the negative button sound" rather than a file (content/assets/audio/SoundList.json).
#include "audio/audio_clip_reference.h"
#include "platform/content/type_registry.h"
#include "platform/scene/data_asset.h"

namespace TBAudio {

class AudioSoundList : public engine::DataAsset {
public:
    AudioClipReference Example;         // played by nothing
    AudioClipReference ButtonPositive;  // settings pop-up opening, a switch turned on
    AudioClipReference ButtonNegative;  // a pop-up closing, a switch turned off
    AudioClipReference AutoButton;      // every pressed UI control (AudioAutoButton)
    AudioClipReference Talk;            // typewriter text blip
    AudioClipReference NewRecord;       // score widget on a new best score
    AudioClipReference MusicMain;       // not played in this game
    AudioClipReference MusicMenu;       // not played in this game

    static void Reflect(engine::TypeBuilder<AudioSoundList>& t);
};

}  // namespace TBAudio
