#pragma once
// The audio_manager fixture started the way the game starts: a fresh engine over a fresh data
// folder, the Boot scene's Bootstrap building the store, the audio manager (mixer MainMixer with
// Master, Music, SFX and the snapshots all / none / music / SFX) and the haptics manager. The
// canvas holds the buttons Play, Quiet (no click), Still (no pulse) and a plain image, Backdrop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/vec2.hpp>

#include "platform/device/test_device_facts.h"
#include "platform/device/test_haptics.h"
#include "platform/input/input_driver.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/stored_settings.h"
#include "support/engine_fixture.h"
#include "support/temp_data_folder.h"

namespace testsupport {

class SoundBootTest : public EngineTest {
protected:
    static constexpr glm::vec2 kPlay{200, 200};        // a button
    static constexpr glm::vec2 kQuiet{540, 200};       // a button tagged DontTriggerAutoButtonSound
    static constexpr glm::vec2 kStill{880, 200};       // a button tagged DontTriggerHaptic
    static constexpr glm::vec2 kBackdrop{540, 1000};   // an image, no control
    static constexpr glm::vec2 kNothing{540, 1700};    // empty space

    void SetUp() override { StartEngine(FixturePath("audio_manager")); }

    // Start-up: loads the scene, whose Bootstrap builds every service at once.
    void Boot(const char* scene = "Boot", int memoryMegabytes = 4096) {
        m_facts.memoryMegabytes = memoryMegabytes;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
    }

    // The process ends (the store is written at quit) and starts again over the same data folder.
    void Restart() {
        eng().Quit();
        m_engine.reset();
        m_data.Reopen();
        StartEngine(FixturePath("audio_manager"));
    }

    // Pointer down at p in the next frame (the frame the feedback reacts in), up in the one after.
    void Press(glm::vec2 p) {
        engine::InputDriver::Tap(p);
        Frames(1);
    }
    void Settle(int frames = 12) { Frames(frames); }  // the release, and the click has ended

    TempDataFolder m_data{"sound"};
    engine::TestDeviceFacts m_facts;  // the device the scene starts on
    engine::TestHaptics m_haptics;    // counts the pulses that reach the device
};

}  // namespace testsupport
