#pragma once
// Decoded sound: interleaved float frames shared by a clip and the voices that play it,
// so the mixing thread never reads freed memory when a clip goes away.
#include <vector>

namespace engine {

struct ClipSamples {
    std::vector<float> data;  // frames × channels, interleaved, nominally in [-1, 1]
    int channels = 1;         // 1 or 2
    int frequency = 44100;    // frames per second
    int frames = 0;           // samples per channel
};

}  // namespace engine
