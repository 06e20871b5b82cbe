#pragma once
// AudioDevice: where the software mixer's output goes.
namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Advance(float realSeconds) = 0;  // once per frame on the main thread
    virtual void SetPaused(bool paused) = 0;      // application pause: nothing advances
    virtual const char* name() const = 0;         // "null" or "sdl"
};

}  // namespace engine
