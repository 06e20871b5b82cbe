#pragma once
// AudioSystem: the audio service of an engine (installed at kAudioSystem). Owns the software mixer
// and its device: the SDL device when the engine has a window and a device opens, otherwise the
// null device, which advances playback with each frame's real (unscaled) time. After LateUpdate
// it refreshes group gains, advances the null device and removes finished temporary sources.
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/software_mixer.h"
#include "platform/runtime/frame_system.h"
#include "platform/scene/ref.h"

namespace engine {

class AudioSource;
class EngineHub;

class AudioSystem : public FrameSystem {
public:
    AudioSystem(EngineHub& engine, bool openDevice);  // openDevice: try SDL (windowed runs), else the null device
    ~AudioSystem() override;
    static AudioSystem* Current();               // the running engine's, or null

    void AfterLateUpdate(float deltaTime) override;

    const char* deviceName() const;              // "sdl" or "null"
    float peakLevel() const;                     // largest |sample| of the last mixed block (0 = silence)
    std::vector<float> lastBlock() const;        // its last frames, interleaved stereo
    long long framesMixed() const;               // frames mixed since start
    SoftwareMixer& mixer() { return m_mixer; }

    // For AudioSource.
    Playback* Register(AudioSource* source);     // caller holds Lock()
    void Unregister(AudioSource* source);        // caller holds Lock()
    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(m_mixer.mutex()); }
    void AddTemporary(AudioSource* source);      // destroyed once nothing of it plays

private:
    EngineHub& m_engine;
    SoftwareMixer m_mixer;                       // declared before the device: outlives it
    std::unique_ptr<AudioDevice> m_device;
    std::vector<AudioSource*> m_sources;         // enabled sources
    std::vector<Ref<AudioSource>> m_temporary;
    bool m_paused = false;
};

}  // namespace engine
