#pragma once
// AudioChannel: one playback channel of the audio manager, a scene object with one audio source
// routed to one mixer group. Every clip of the channel reuses that source; one-shots share it.
#include <cstdint>
#include <functional>

#include "core/base_behaviour.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/routine.h"
#include "platform/scene/ref.h"

namespace TBAudio {

class AudioClipReference;

class AudioChannel : public TBCore::BaseBehaviour {
public:
    void Init(engine::AudioMixerGroup* group);  // adds the channel's audio source, output to group
    void SetVolume(float volume = 1.0f);        // base volume: each clip plays at base × its own volume
    float GetVolume() const { return m_baseVolume; }
    bool GetChannelPaused() const { return m_channelPaused; }
    void SetLooping(bool looping);

    // Plays clipRef (nothing without a clip; nothing when busy and not forced). callback runs one
    // clip length of game time later; a later Play replaces it. delay: samples at 44.1 kHz.
    void Play(const AudioClipReference* clipRef, std::uint64_t delay = 0, bool force = true, bool looping = false,
              std::function<void()> callback = nullptr, float pitch = 1.0f);
    void PlayOneShot(engine::AudioClip* clip, float volume = 1.0f, float pitch = 1.0f);  // over what plays; pitch then applies to the source
    void Stop();                          // the clip and its one-shots
    void Pause(float time = 0.0f);        // 0: at once; else fades to silence over time, then pauses
    void Unpause(float time = 0.0f);      // 0: at once; else resumes and fades up to the base volume over time

    engine::AudioSource* GetAudioSource() const { return m_audioSource.get(); }
    engine::AudioMixerGroup* GetAudioMixerGroup() const { return m_audioMixerGroup.get(); }

    static void Reflect(engine::TypeBuilder<AudioChannel>& t);

private:
    engine::Routine EndOfClip(float seconds);
    engine::Routine Lerp(float volume, float time);
    void StartFade(float volume, float time);
    engine::AudioSource* Source(const char* call) const;  // the source, or null with one error line

    float m_baseVolume = 1.0f;
    engine::Ref<engine::AudioSource> m_audioSource;
    std::function<void()> m_callback;
    engine::Ref<engine::AudioMixerGroup> m_audioMixerGroup;
    bool m_channelPaused = false;
    engine::RoutineHandle m_pauseFn;    // the running fade, if any
    engine::RoutineHandle m_endOfClip;  // the pending end-of-clip call, if any
};

}  // namespace TBAudio
