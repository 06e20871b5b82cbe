#pragma once
// Playback: what the mixer knows of one audio source (parameters, its clip, its one-shots).
// Every field is guarded by the software mixer's lock.
#include <vector>

#include "platform/audio/detail/voice.h"

namespace engine {

struct Playback {
    Voice main;                    // the source's own clip
    std::vector<Voice> oneShots;   // ended ones are removed by the main thread
    float volume = 1;              // source volume, 0..1
    float pitch = 1;               // playback speed factor, 0..3
    float groupGain = 1;           // linear gain of the output group and its parents
    bool mute = false;
    bool paused = false;           // nothing of the source advances
};

}  // namespace engine
