/*
 * Turns elapsed real time into whole frames for the mixer to skip.
 */
#include "platform/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>

namespace engine {

void NullAudioDevice::Advance(float realSeconds) {
    if (m_paused || !(realSeconds > 0)) return;
    m_carry += static_cast<double>(realSeconds) * SoftwareMixer::kSampleRate;
    // A sum that rounding left at 734.9999999 still gives 735 frames; the carry of -0.0000001 then
    // becomes 0.
    long long frames = static_cast<long long>(std::floor(m_carry + 1e-6));
    if (frames <= 0) return;
    m_carry = std::max(0.0, m_carry - static_cast<double>(frames));
    constexpr long long kChunk = 16384;  // bounded scratch even after a long frame
    while (frames > 0) {
        int n = static_cast<int>(std::min(frames, kChunk));
        m_mixer.Skip(n);
        frames -= n;
    }
}

}  // namespace engine
