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
    // Render for a device that throws the samples away: every voice advances exactly as Render
    // would move it, and the block is mixed only when peakLevel() or lastBlock() asks (locks).
    void Skip(int frames);

    float peakLevel() const;               // largest |sample| of the last rendered block
    std::vector<float> lastBlock() const;  // its last frames (at most kTapFrames), interleaved L R
    long long framesRendered() const;      // since creation

private:
    struct SkippedVoice {
        Voice voice;  // as it was when the skipped block began
        float gain, pitch;
    };
    void MixSkipped() const;  // the last skipped block, into the peak and the tap (caller holds the lock)
    void KeepLevelAndTap(const float* out, int frames) const;  // a mixed block's peak and last frames

    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<Playback>> m_playbacks;
    mutable std::vector<float> m_tap;
    mutable float m_peak = 0;
    long long m_framesRendered = 0;
    mutable std::vector<SkippedVoice> m_skipped;  // the voices that sound in the last skipped block
    mutable std::vector<float> m_skippedOut;
    mutable int m_skippedFrames = 0;              // 0: nothing waits to be mixed
};

}  // namespace engine
