#pragma once
// AudioMixerSnapshot: a named set of group volumes of one mixer. Owned by its mixer.
// Content refers to a snapshot as "asset:<mixer path>#<snapshot name>".
#include <string>
#include <vector>

#include "platform/scene/object.h"

namespace engine {

class AudioMixer;
class AudioMixerGroup;

class AudioMixerSnapshot : public Object {
public:
    AudioMixerSnapshot(AudioMixer* mixer, std::string name, std::vector<float> volumes);

    AudioMixer* audioMixer() const { return m_mixer; }
    void TransitionTo(float seconds);                     // group volumes move linearly in dB to this snapshot over that much real time; 0: at once
    float volumeOf(const AudioMixerGroup* group) const;   // dB this snapshot gives the group
    const std::vector<float>& volumes() const { return m_volumes; }  // dB per group, in tree order

private:
    AudioMixer* m_mixer;
    std::vector<float> m_volumes;
};

}  // namespace engine

#include "platform/audio/mixer_reference_codec.h"
