#pragma once
// SoftwareMixer: mixes every playback into stereo float frames at 44.1 kHz, resampling each
// voice by pitch × clip rate (linear interpolation) and scaling it by volume × group gain.
// Render may run on the sound device's thread; everything else locks mutex() around changes.
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/detail/playback.h"

namespace engine {

class SoftwareMixer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kTapFrames = 4096;  // how much of the last block is kept for inspection

    Playback* Add();                       // a new playback, owned here (caller holds the lock)
    void Remove(Playback* playback);       // (caller holds the lock)
    std::mutex& mutex() { return m_mutex; }

    void Render(float* out, int frames);   // overwrites out with frames × 2 samples, advancing every voice (locks)

    float peakLevel() const;               // largest |sample| of the last rendered block
    std::vector<float> lastBlock() const;  // its last frames (at most kTapFrames), interleaved L R
    long long framesRendered() const;      // since creation

private:
    static void MixVoice(Voice& voice, float gain, float pitch, float* out, int frames);

    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<Playback>> m_playbacks;
    std::vector<float> m_tap;
    float m_peak = 0;
    long long m_framesRendered = 0;
};

}  // namespace engine
