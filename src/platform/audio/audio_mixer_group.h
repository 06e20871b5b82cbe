#pragma once
// AudioMixerGroup: one node of a mixer's group tree (Master → Music, SFX, ...). Owned by its mixer.
// Content refers to a group as "asset:<mixer path>#<group name>", e.g. "asset:audio/MainMixer#SFX".
#include <string>

#include "platform/scene/object.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup : public Object {
public:
    AudioMixerGroup(AudioMixer* mixer, int index, AudioMixerGroup* parent, std::string path);

    AudioMixer* audioMixer() const { return m_mixer; }
    AudioMixerGroup* parent() const { return m_parent; }  // null for the root
    const std::string& path() const { return m_path; }     // "Master/Music"
    int index() const { return m_index; }                  // position in tree order
    float volume() const;                                  // current volume in dB (snapshots, transitions, exposed parameters)
    float gain() const;                                    // linear gain of this group times its parents' (0 at -80 dB or below)

private:
    AudioMixer* m_mixer;
    int m_index;
    AudioMixerGroup* m_parent;
    std::string m_path;
    // The last volume turned into a gain and that gain: volumes rarely move, and every source
    // asks for its group's gain each frame.
    mutable float m_gainOfVolume = 0.0f;
    mutable float m_lastVolume = 0.0f;
    mutable bool m_haveGain = false;
};

}  // namespace engine

#include "platform/audio/mixer_reference_codec.h"
