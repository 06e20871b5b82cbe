// The click sound of pressed UI controls (AudioAutoButton in the fixture's Feedback object).
#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "audio/sound_boot_fixture.h"
#include "core/facade/keystone.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/event_system.h"

using TBCore::Keystone;

namespace {

class AudioAutoButtonTest : public testsupport::SoundBootTest {
protected:
    // Whether pressing at p made a sound in the frame of the press.
    bool ClicksAt(glm::vec2 p) {
        Press(p);
        bool heard = engine::AudioSystem::Get()->peakLevel() > 0.0f;
        Settle();
        return heard;
    }
};

TEST_F(AudioAutoButtonTest, PressingAControlClicksUnlessTaggedOrSoundEffectsAreOff) {
    Boot();
    const struct {
        const char* what;
        glm::vec2 where;
        bool click;
    } cases[] = {
        {"button", kPlay, true},
        {"button tagged DontTriggerAutoButtonSound", kQuiet, false},
        {"button tagged only DontTriggerHaptic", kStill, true},
        {"image that is no control", kBackdrop, false},
        {"empty space", kNothing, false},
    };
    for (const auto& c : cases) EXPECT_EQ(ClicksAt(c.where), c.click) << c.what;

    Keystone::Instance().Audio()->SetSFXEnabled(false);
    EXPECT_FALSE(ClicksAt(kPlay));
    Keystone::Instance().Audio()->SetMusicEnabled(false);
    EXPECT_FALSE(ClicksAt(kPlay));
    Keystone::Instance().Audio()->SetSFXEnabled(true);
    EXPECT_TRUE(ClicksAt(kPlay));

    // Holding a selected control clicks once, on the frame it went down.
    engine::InputDriver::Press(kPlay);
    Frames(1);
    EXPECT_GT(engine::AudioSystem::Get()->peakLevel(), 0.0f);
    Frames(10);
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject()->name(), "Play");
    EXPECT_EQ(engine::AudioSystem::Get()->peakLevel(), 0.0f);
    engine::InputDriver::Release();
    Frames(2);
}

}  // namespace
