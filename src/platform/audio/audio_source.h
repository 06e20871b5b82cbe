#pragma once
// AudioSource: plays clips through the software mixer, into its output mixer group.
// Content fields: "clip" ("asset:..."), "volume", "pitch", "loop", "mute", "playOnAwake",
// "spatialBlend" (kept but unused: mixing is 2D), "outputAudioMixerGroup" ("asset:<mixer>#<group>").
// A source plays only while its object is active and it is enabled; disabling stops it.
#include <cstdint>
#include <glm/vec3.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/content/type_registry.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace engine {

class AudioSystem;
struct Playback;

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    AudioClip* clip() const { return m_clip.get(); }
    void setClip(AudioClip* clip);                       // a different clip stops the source
    float volume() const { return m_volume; }
    void setVolume(float volume);                        // clamped to 0..1
    float pitch() const { return m_pitch; }
    void setPitch(float pitch);                          // speed factor, clamped to 0..3 (also affects one-shots)
    bool loop() const { return m_loop; }
    void setLoop(bool loop);
    bool mute() const { return m_mute; }
    void setMute(bool mute);                             // silent but still advancing
    bool playOnAwake() const { return m_playOnAwake; }
    void setPlayOnAwake(bool play) { m_playOnAwake = play; }  // plays its clip whenever it becomes enabled
    float spatialBlend() const { return m_spatialBlend; }
    void setSpatialBlend(float blend) { m_spatialBlend = blend; }  // kept for content; mixing is 2D
    AudioMixerGroup* outputAudioMixerGroup() const { return m_output.get(); }
    void setOutputAudioMixerGroup(AudioMixerGroup* group);  // null: straight to the output

    void Play();                                         // its clip from the start (restarts when playing)
    void Play(std::uint64_t delayInSamples);             // after that many samples at 44.1 kHz
    void PlayDelayed(float seconds);                     // after that many seconds
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);  // once, over whatever plays; ends by itself
    void Stop();                                         // its clip and its one-shots
    void Pause();                                        // holds everything of the source where it is
    void UnPause();
    bool isPlaying() const;                              // its own clip plays (also while delayed); false when paused
    int oneShotsPlaying(const AudioClip* clip = nullptr) const;  // one-shots still sounding (of that clip; null: any)
    float time() const;                                  // seconds into its clip
    void setTime(float seconds);
    int timeSamples() const;                             // frames into its clip
    void setTimeSamples(int samples);

    // Plays clip once on a temporary source at position, outside every mixer group; removed when done.
    static void PlayClipAtPoint(AudioClip* clip, const glm::vec3& position, float volume = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<AudioSource>& t);

private:
    friend class AudioSystem;
    bool CanPlay(const char* call) const;   // registered with the mixer; one warning line when not
    void PushParameters();                  // copies the fields into the playback (caller holds the lock)
    void Refresh();                         // PushParameters under the lock, when enabled
    float GroupGain() const;
    bool AnythingPlaying() const;           // its clip or a one-shot

    Ref<AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = true;
    float m_spatialBlend = 0.0f;
    Ref<AudioMixerGroup> m_output;

    AudioSystem* m_system = nullptr;   // set while enabled
    Playback* m_playback = nullptr;    // owned by the mixer
};

}  // namespace engine
