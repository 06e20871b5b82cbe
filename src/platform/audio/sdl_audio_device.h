#pragma once
// SdlAudioDevice: an SDL output device whose callback pulls stereo float frames at 44.1 kHz from
// the software mixer; playback state then advances with what the device has consumed.
#include <memory>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/software_mixer.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
public:
    static std::unique_ptr<SdlAudioDevice> Open(SoftwareMixer& mixer, std::string& problem);  // null and the reason when no device opens
    ~SdlAudioDevice() override;  // closes the device (the callback stops before the mixer goes)
    void Advance(float) override {}
    void SetPaused(bool paused) override;
    const char* name() const override { return "sdl"; }

private:
    explicit SdlAudioDevice(unsigned device) : m_device(device) {}
    unsigned m_device;
};

}  // namespace engine
