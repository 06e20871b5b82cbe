/*
 * Checks the two outcomes of opening a sound device: SDL's callback pulls blocks from the software
 * mixer on its own thread, or the audio system falls back to its null device with a warning. An
 * environment variable picks SDL's driver and is put back when the test ends. The test thread and
 * the callback share the mixer, so voices are set up and read under its mutex.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/audio_system.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/audio/software_mixer.h"
#include "platform/runtime/log.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Chooses SDL's audio driver for the scope of a test.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // The text is copied because the pointer from getenv may no longer be valid once setenv
        // has changed the variable.
        if (old) m_old = old;
        // Kept apart from the text so that a variable set to an empty value is restored as such
        // and not removed.
        m_had = old != nullptr;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (m_had) setenv("SDL_AUDIODRIVER", m_old.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::string m_old;
    bool m_had = false;
};

TEST(AudioSdlDeviceTest, DeviceThreadPullsTheMixAndAdvancesPlayback) {
    AudioDriver driver("dummy");  // SDL's silent driver runs the callback at real-time pace
    SoftwareMixer mixer;
    Playback* p = nullptr;
    {
        std::lock_guard lock(mixer.mutex());
        p = mixer.Add();
        // A tenth of a second of constant 0.5: 4410 frames at 44100 Hz. Looping keeps it sounding
        // however long the device takes to start.
        p->main.clip = std::make_shared<ClipSamples>(ClipSamples{std::vector<float>(4410, 0.5f), 1, 44100, 4410});
        p->main.loop = true;
        p->main.playing = true;
    }
    std::string problem;
    auto device = SdlAudioDevice::Open(mixer, problem);
    if (!device) GTEST_SKIP() << "no SDL dummy audio driver: " << problem;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (mixer.framesRendered() < 2048 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    device.reset();  // stops the callback
    ASSERT_GE(mixer.framesRendered(), 2048);
    EXPECT_FLOAT_EQ(mixer.peakLevel(), 0.5f);
    std::lock_guard lock(mixer.mutex());
    EXPECT_GT(p->main.position, 0.0);
}

class AudioDeviceChoiceTest : public testsupport::EngineTest {};

TEST_F(AudioDeviceChoiceTest, WindowRunWithoutADeviceFallsBackWithOneWarning) {
    EXPECT_STREQ(eng().GetSystem<AudioSystem>()->deviceName(), "null");  // headless: null device, no word about it
    AudioDriver driver("no_such_driver");
    LogCapture log;
    // This second audio system is built directly, with the flag for a window run, while the
    // fixture's own one stays headless. The driver variable and the log capture must be in place
    // first, since the device is chosen in the constructor.
    AudioSystem windowed(eng().hub(), true);
    EXPECT_STREQ(windowed.deviceName(), "null");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "no sound device could be opened"), 1);
}

}  // namespace
