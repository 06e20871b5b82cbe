#pragma once
// What the core facade asks of the audio manager. The audio library implements it, so the core
// library can forward sound calls without depending on the audio library.
#include <cstdint>
#include <functional>
#include <string_view>

namespace TBAudio {
class AudioClipReference;
class AudioSoundList;
}  // namespace TBAudio

namespace engine {
class AudioClip;
}

namespace TBCore {

class IAudioService {
public:
    virtual ~IAudioService() = default;
    virtual void Play(const TBAudio::AudioClipReference* clipRef, std::uint64_t delay, bool force, bool looping,
                      std::function<void()> callback, int channel, float pitch) = 0;
    virtual void PlayOneShot(engine::AudioClip* clip, int channel, float volume, float pitch) = 0;
    virtual void Stop(int channel) = 0;
    virtual TBAudio::AudioSoundList* GetAudioSoundList() = 0;
    virtual const TBAudio::AudioClipReference* FindSound(std::string_view soundName) = 0;  // a sound list entry by name, or null
    virtual bool GetSFXEnabled() const = 0;
    virtual void SetSFXEnabled(bool enabled) = 0;
    virtual bool GetMusicEnabled() const = 0;
    virtual void SetMusicEnabled(bool enabled) = 0;
};

}  // namespace TBCore
