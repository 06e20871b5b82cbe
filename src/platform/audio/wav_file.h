#pragma once
// WAV decoding to float PCM: 8/16/24/32-bit integer PCM and 32-bit float, mono or stereo, any rate.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/clip_samples.h"

namespace engine {

class WavFile {
public:
    static bool Decode(const std::vector<std::uint8_t>& bytes, ClipSamples& out, std::string& problem);  // false and a reason when malformed
    static bool Read(const std::string& path, ClipSamples& out, std::string& problem);                   // reads the file, then Decode
};

}  // namespace engine
