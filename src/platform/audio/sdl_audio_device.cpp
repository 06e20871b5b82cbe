#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>

namespace engine {
namespace {

// Like every SDL user here: SDL itself shuts down once no subsystem is in use.
void ReleaseAudio() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Pull(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<SoftwareMixer*>(user);
    mixer->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(SoftwareMixer& mixer, std::string& problem) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = SoftwareMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Pull;
    want.userdata = &mixer;
    SDL_AudioSpec got{};
    // No allowed changes: SDL converts to whatever the hardware wants.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (id == 0) {
        problem = SDL_GetError();
        ReleaseAudio();
        return nullptr;
    }
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(id));
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(m_device);
    ReleaseAudio();
}

void SdlAudioDevice::SetPaused(bool paused) { SDL_PauseAudioDevice(m_device, paused ? 1 : 0); }

}  // namespace engine
