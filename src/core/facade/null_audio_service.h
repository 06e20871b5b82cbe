#pragma once
// The audio access object's service until start-up hands over the audio manager: plays nothing,
// finds no sound, and both switches read off.
#include "core/facade/audio_service.h"

namespace TBCore {

class NullAudioService : public IAudioService {
public:
    static NullAudioService& Instance();  // one shared instance: it holds no state

    void Play(const TBAudio::AudioClipReference*, std::uint64_t, bool, bool, std::function<void()>, int, float) override {}
    void PlayOneShot(engine::AudioClip*, int, float, float) override {}
    void Stop(int) override {}
    TBAudio::AudioSoundList* GetAudioSoundList() override { return nullptr; }
    const TBAudio::AudioClipReference* FindSound(std::string_view) override { return nullptr; }
    bool GetSFXEnabled() const override { return false; }
    void SetSFXEnabled(bool) override {}
    bool GetMusicEnabled() const override { return false; }
    void SetMusicEnabled(bool) override {}
};

}  // namespace TBCore
