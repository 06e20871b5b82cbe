/*
 * Keeps one dB value per group and leaves the timing of transitions to the mixer.
 */
#include "platform/audio/audio_mixer_snapshot.h"

#include "platform/audio/audio_mixer.h"

namespace engine {

AudioMixerSnapshot::AudioMixerSnapshot(AudioMixer* mixer, std::string name, std::vector<float> volumes)
    : m_mixer(mixer), m_volumes(std::move(volumes)) {
    setName(std::move(name));
}

void AudioMixerSnapshot::TransitionTo(float seconds) { m_mixer->TransitionToSnapshot(*this, seconds); }

// A null group or one of another mixer reads as 0 dB, since its index means nothing here.
float AudioMixerSnapshot::volumeOf(const AudioMixerGroup* group) const {
    if (!group || group->audioMixer() != m_mixer || group->index() >= static_cast<int>(m_volumes.size())) return 0.0f;
    return m_volumes[group->index()];
}

}  // namespace engine
