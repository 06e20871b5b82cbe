#pragma once
// NullAudioDevice: renders as many frames as the frame's real time covers and discards them,
// so that playback state advances headless exactly as with a sound card. The samples themselves
// are mixed only when someone reads the mixer's level or last block (SoftwareMixer::Skip).
#include "platform/audio/audio_device.h"
#include "platform/audio/software_mixer.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(SoftwareMixer& mixer) : m_mixer(mixer) {}
    void Advance(float realSeconds) override;  // renders realSeconds × 44100 frames (fractions carried over)
    void SetPaused(bool paused) override { m_paused = paused; }
    const char* name() const override { return "null"; }

private:
    SoftwareMixer& m_mixer;
    double m_carry = 0;
    bool m_paused = false;
};

}  // namespace engine
