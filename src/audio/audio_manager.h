#pragma once
// AudioManager: all sound goes through it. One channel per group of the game's mixer (channel
// number = group index: 0 master, 1 music, 2 sound effects), clips played by channel number, and
// the music and sound-effect switches, applied as mixer snapshots and saved in the store.
// Created by start-up; reached through Tamber / Keystone::Audio().
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/facade/audio_service.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_mixer_snapshot.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/routine.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"

namespace TBAudio {

class AudioChannel;
class AudioClipReference;
class AudioSoundList;

class AudioManager : public TBCore::IAudioService {
public:
    static constexpr int CHANNEL_ONESHOT = -1;  // no channel: played once at the world origin
    static constexpr int CHANNEL_MASTER = 0;
    static constexpr int CHANNEL_MUSIC = 1;
    static constexpr int CHANNEL_SFX = 2;

    // What the scene gives the manager (Interface::AudioInterface).
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual engine::AudioMixer* GetAudioMixer() = 0;
        virtual engine::AudioMixerSnapshot* GetAllSnapshot() = 0;    // everything sounds
        virtual engine::AudioMixerSnapshot* GetNoneSnapshot() = 0;   // nothing sounds
        virtual engine::AudioMixerSnapshot* GetMusicSnapshot() = 0;  // only music
        virtual engine::AudioMixerSnapshot* GetSFXSnapshot() = 0;    // only sound effects
        virtual AudioSoundList* GetAudioSoundList() = 0;
    };

    AudioManager();
    ~AudioManager() override;

    void Initialise(IDelegate* del);  // channels from the mixer's groups, switches from the store, snapshot

    bool GetMusicEnabled() const override { return m_musicEnabled; }
    void SetMusicEnabled(bool enabled) override;  // snapshot updated, both switches saved
    void SetMusicEnable(bool enabled) { SetMusicEnabled(enabled); }
    bool GetSFXEnabled() const override { return m_sfxEnabled; }
    void SetSFXEnabled(bool enabled) override;    // snapshot updated, both switches saved
    AudioSoundList* GetAudioSoundList() override;  // the delegate's, or null
    const AudioClipReference* FindSound(std::string_view soundName) override;  // a sound list entry by field name, or null

    // On a valid channel the channel plays it; otherwise the clip plays once at the world origin.
    void Play(const AudioClipReference* clipRef, int channel = CHANNEL_MASTER, std::uint64_t delay = 0, bool force = true,
              bool looping = false, std::function<void()> callback = nullptr, float pitch = 1.0f);
    void PlayOneShot(engine::AudioClip* clip, int channel = CHANNEL_ONESHOT, float volume = 1.0f, float pitch = 1.0f) override;
    void PlayClipAtPoint(const AudioClipReference* clipRef, const glm::vec3& position = glm::vec3(0.0f));  // full volume, outside the mixer
    void Stop(int channel = CHANNEL_MASTER) override;  // invalid channels are ignored

    // These need a valid channel number (else one error line).
    void SetLooping(int channel, bool looping);
    AudioChannel* GetChannel(int channel = CHANNEL_MASTER) const;         // or null
    engine::AudioSource* GetAudioSourceForChannel(int channel) const;     // or null
    void SetChannelVolumeInTime(int channel, float volume, float time);   // time <= 0: at once; else linear over time
    void PauseChannel(int channel = CHANNEL_MASTER, float time = 0.0f);
    void UnpauseChannel(int channel = CHANNEL_MASTER, float time = 0.0f);
    int GetChannelCount() const { return static_cast<int>(m_channels.size()); }

    // Advertisements: silent while one plays, the switches' snapshot again after.
    void MuteForAds();  // the "none" snapshot at once
    void HandleAdStartedShow() { MuteForAds(); }
    void HandleAdShown(const std::string&) { UpdateChannels(); }
    void HandleAdFailedShow() { UpdateChannels(); }

private:
    // The facade's form of Play (arguments in Keystone's order).
    void Play(const TBAudio::AudioClipReference* clipRef, std::uint64_t delay, bool force, bool looping,
              std::function<void()> callback, int channel, float pitch) override;
    IDelegate* Delegate() const;  // null once a scene component delegate is gone
    AudioChannel* ValidChannel(int channel, const char* call) const;  // or null with one error line
    bool IsValidChannel(int channel) const;
    void UpdateChannels();
    void SaveAudioSettings();
    static engine::Routine SetVolumeInTime(engine::Ref<engine::AudioSource> source, float volume, float time);

    IDelegate* m_delegate = nullptr;
    engine::Ref<engine::Object> m_delegateObject;  // set when the delegate is an engine object
    bool m_delegateIsObject = false;
    std::vector<engine::Ref<AudioChannel>> m_channels;
    bool m_sfxEnabled = true;
    bool m_musicEnabled = true;
};

}  // namespace TBAudio
