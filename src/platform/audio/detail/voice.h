#pragma once
// Voice: one clip being played by a source (its own clip or a one-shot); guarded by the software
// mixer's lock.
#include <memory>

#include "platform/audio/clip_samples.h"

namespace engine {

struct Voice {
    std::shared_ptr<const ClipSamples> clip;
    double position = 0;   // clip frames played (fractional with pitch and resampling)
    long long delay = 0;   // output frames still to wait before the first sample
    float volumeScale = 1; // one-shot scale on top of the source volume
    bool loop = false;
    bool playing = false;  // started (also while delayed) and not yet ended or stopped
};

}  // namespace engine
