/*
 * Computes a group's linear gain by multiplying the gains from it up to the root, caching each
 * group's dB conversion.
 */
#include "platform/audio/audio_mixer_group.h"

#include <cstring>

#include "platform/audio/audio_mixer.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer* mixer, int index, AudioMixerGroup* parent, std::string path)
    : m_mixer(mixer), m_index(index), m_parent(parent), m_path(std::move(path)) {}

float AudioMixerGroup::volume() const { return m_mixer->GroupVolume(m_index); }

float AudioMixerGroup::gain() const {
    float g = 1.0f;
    for (const AudioMixerGroup* at = this; at && g > 0.0f; at = at->m_parent) {
        const float dB = at->volume();
        // Comparing bits rather than values lets an unchanged NaN count as unchanged. The loop
        // ends early at zero, since no parent can raise it.
        if (!at->m_haveGain || std::memcmp(&dB, &at->m_lastVolume, sizeof dB) != 0) {
            at->m_gainOfVolume = AudioMixer::DecibelsToGain(dB);
            at->m_lastVolume = dB;
            at->m_haveGain = true;
        }
        g *= at->m_gainOfVolume;
    }
    return g;
}

}  // namespace engine
