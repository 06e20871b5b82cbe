#pragma once
// AudioSystem: the audio service of an engine (installed at kAudioSystem). Owns the software mixer
// and its device: the SDL device when the engine has a window and a device opens, otherwise the
// null device, which advances playback with each frame's real (unscaled) time. After LateUpdate
// it refreshes group gains, advances the null device and removes finished temporary sources.
#include <memory>
#include <mutex>
#include <vector>

#include "platform/runtime/frame_system.h"
#include "platform/scene/ref.h"

namespace engine {

class AudioDevice;
class AudioSource;
class EngineHub;
class SoftwareMixer;
struct Playback;

class AudioSystem : public FrameSystem {
public:
    AudioSystem(EngineHub& engine, bool openDevice);  // openDevice: try SDL (windowed runs), else the null device
    ~AudioSystem() override;
    static AudioSystem* Get();                   // the running engine's, or null

    const char* deviceName() const;              // "sdl" or "null"
    float peakLevel() const;                     // largest |sample| of the last mixed block (0 = silence)
    std::vector<float> lastBlock() const;        // its last frames, interleaved stereo
    long long framesMixed() const;               // frames mixed since start

    void AfterLateUpdate(float deltaTime) override;

private:
    friend class AudioSource;
    Playback* Register(AudioSource* source);     // caller holds Lock()
    void Unregister(AudioSource* source);        // caller holds Lock()
    std::unique_lock<std::mutex> Lock();         // the mixer's lock
    void AddTemporary(AudioSource* source);      // destroyed once nothing of it plays

    EngineHub& m_engine;
    std::unique_ptr<SoftwareMixer> m_mixer;      // declared before the device: outlives it
    std::unique_ptr<AudioDevice> m_device;
    std::vector<AudioSource*> m_sources;         // enabled sources
    std::vector<Ref<AudioSource>> m_temporary;
    bool m_paused = false;
};

}  // namespace engine
