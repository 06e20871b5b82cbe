#include "platform/audio/software_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Playback* SoftwareMixer::Add() {
    // Each record has its own allocation, so the returned pointer stays valid while the vector
    // grows or shrinks around it.
    m_playbacks.push_back(std::make_unique<Playback>());
    return m_playbacks.back().get();
}

void SoftwareMixer::Remove(Playback* playback) {
    auto it = std::find_if(m_playbacks.begin(), m_playbacks.end(), [playback](const auto& p) { return p.get() == playback; });
    if (it != m_playbacks.end()) m_playbacks.erase(it);
}

namespace {

constexpr int kSampleRate = SoftwareMixer::kSampleRate;

// Moves a sounding voice by `steps` steps as the stepping loop below does, in few operations, when
// that is exact: position and step whole multiples of 2^-20 and the clip shorter than 2^31 frames,
// so that every sum on the way is a multiple of 2^-20 below 2^32 (53 bits hold it) and n
// additions of the step land where one addition of n steps does. (Common clip rates and pitch 1
// give steps such as 0.5 or 1.) Returns false, having changed nothing, when it is not exact.
bool SkipExactly(Voice& v, double step, double length, long long steps) {
    constexpr double kGrid = 1048576.0;  // 2^20
    auto onGrid = [](double x) { return x >= 0.0 && x < 2147483648.0 && std::floor(x * kGrid) == x * kGrid; };
    if (!(step > 0.0) || !onGrid(step) || !onGrid(v.position) || !(length < 2147483648.0)) return false;
    double pos = v.position;
    while (steps > 0) {
        if (pos >= length) {
            if (!v.loop) break;
            pos = std::fmod(pos, length);  // exact, and still on the grid
        }
        // Steps taken while the position is below the length: n with pos + (n-1) step < length <= pos + n step.
        long long n = static_cast<long long>(std::ceil((length - pos) / step));
        while (n > 1 && pos + static_cast<double>(n - 1) * step >= length) --n;
        while (pos + static_cast<double>(n) * step < length) ++n;
        if (n < 1) n = 1;
        if (n > steps) n = steps;
        pos += static_cast<double>(n) * step;
        steps -= n;
    }
    v.position = pos;
    return true;
}

// Advances one voice by `frames` output frames, adding its samples to out when kWrite. Both
// forms move the position by the same steps, so a skipped block leaves every voice as a mixed one.
template <bool kWrite>
void MixVoice(Voice& v, float gain, float pitch, float* out, int frames) {
    if (!v.playing) return;
    int i = 0;
    if (v.delay > 0) {
        long long wait = std::min<long long>(v.delay, frames);
        v.delay -= wait;
        i = static_cast<int>(wait);
    }
    if (i >= frames) return;
    const ClipSamples& c = *v.clip;
    const double length = c.frames;
    if (c.frames <= 0) {
        v.playing = false;
        v.position = 0;
        return;
    }
    const double step = static_cast<double>(pitch) * c.frequency / kSampleRate;
    if (gain <= 0.0f) {
        // Silent voices still advance, so that time and the end of the clip do not depend on volume.
        v.position += step * (frames - i);
    } else {
        const float* s = c.data.data();
        const int ch = c.channels;
        if constexpr (!kWrite) {
            if (SkipExactly(v, step, length, frames - i)) i = frames;
        }
        for (; i < frames; ++i) {
            if (v.position >= length) {
                if (!v.loop) break;
                v.position = std::fmod(v.position, length);
            }
            if constexpr (!kWrite) {
                v.position += step;
                continue;
            }
            long long i0 = static_cast<long long>(v.position);
            long long i1 = i0 + 1 < c.frames ? i0 + 1 : (v.loop ? 0 : i0);
            float frac = static_cast<float>(v.position - static_cast<double>(i0));
            float left = s[i0 * ch] + (s[i1 * ch] - s[i0 * ch]) * frac;
            float right = ch == 2 ? s[i0 * ch + 1] + (s[i1 * ch + 1] - s[i0 * ch + 1]) * frac : left;
            out[2 * i] += left * gain;
            out[2 * i + 1] += right * gain;
            v.position += step;
        }
    }
    if (v.position >= length) {
        if (v.loop) {
            v.position = std::fmod(v.position, length);
        } else {
            v.playing = false;
            v.position = 0;
        }
    }
}

}  // namespace

void SoftwareMixer::Render(float* out, int frames) {
    std::fill(out, out + 2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
    if (frames <= 0) return;
    std::lock_guard lock(m_mutex);
    m_skippedFrames = 0;  // this block is the last one now
    m_skipped.clear();
    for (auto& p : m_playbacks) {
        if (p->paused) continue;
        float base = p->mute ? 0.0f : p->volume * p->groupGain;
        MixVoice<true>(p->main, base, p->pitch, out, frames);
        for (Voice& shot : p->oneShots) MixVoice<true>(shot, base * shot.volumeScale, p->pitch, out, frames);
    }
    KeepLevelAndTap(out, frames);
    m_framesRendered += frames;
}

void SoftwareMixer::Skip(int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(m_mutex);
    m_skipped.clear();
    auto skip = [&](Voice& v, float gain, float pitch) {
        if (!v.playing) return;
        m_skipped.push_back({v, gain, pitch});
        MixVoice<false>(v, gain, pitch, nullptr, frames);
    };
    for (auto& p : m_playbacks) {
        if (p->paused) continue;
        float base = p->mute ? 0.0f : p->volume * p->groupGain;
        skip(p->main, base, p->pitch);
        for (Voice& shot : p->oneShots) skip(shot, base * shot.volumeScale, p->pitch);
    }
    m_skippedFrames = frames;
    m_framesRendered += frames;
}

void SoftwareMixer::MixSkipped() const {
    if (m_skippedFrames == 0) return;
    const int frames = m_skippedFrames;
    m_skippedFrames = 0;
    m_skippedOut.assign(2 * static_cast<size_t>(frames), 0.0f);
    float* out = m_skippedOut.data();
    for (SkippedVoice& s : m_skipped) MixVoice<true>(s.voice, s.gain, s.pitch, out, frames);
    m_skipped.clear();  // lets go of the clips
    KeepLevelAndTap(out, frames);
}

void SoftwareMixer::KeepLevelAndTap(const float* out, int frames) const {
    float peak = 0;
    for (int i = 0; i < 2 * frames; ++i) peak = std::max(peak, std::fabs(out[i]));
    m_peak = peak;
    int kept = std::min(frames, kTapFrames);
    m_tap.assign(out + 2 * static_cast<size_t>(frames - kept), out + 2 * static_cast<size_t>(frames));
}

float SoftwareMixer::peakLevel() const {
    std::lock_guard lock(m_mutex);
    MixSkipped();
    return m_peak;
}

std::vector<float> SoftwareMixer::lastBlock() const {
    std::lock_guard lock(m_mutex);
    MixSkipped();
    return m_tap;
}

long long SoftwareMixer::framesRendered() const {
    std::lock_guard lock(m_mutex);
    return m_framesRendered;
}

}  // namespace engine
