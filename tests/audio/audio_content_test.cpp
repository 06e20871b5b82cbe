// The game's own audio content: the mixer the manager's channel numbers rely on, and the sound
// list with a playable clip for each of its eight sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_sound_list.h"
#include "platform/audio/audio_mixer.h"
#include "platform/content/resources.h"
#include "platform/runtime/log.h"
#include "support/engine_fixture.h"

namespace {

class AudioContentTest : public testsupport::EngineTest {
protected:
    // Runs the engine over the game's real content folder, not a test fixture. No scene is loaded,
    // so each test loads the asset it needs straight from resources.
    void SetUp() override { StartEngine(testsupport::ContentPath()); }
};

TEST_F(AudioContentTest, MainMixerGroupsFollowTheChannelNumbersAndEverySnapshotExists) {
    // Capturing starts before the load, so errors logged while the asset is read also count in the
    // final check.
    engine::LogCapture log;
    auto* mixer = engine::Resources::LoadAsset<engine::AudioMixer>("audio/MainMixer");
    ASSERT_NE(mixer, nullptr);
    std::vector<std::string> names;
    for (engine::AudioMixerGroup* g : mixer->FindMatchingGroups("")) names.push_back(g->name());
    // The comparison covers order as well as names, because a group's position is its channel
    // number: Music at index 1 is channel 1. A group inserted before SFX would move sound effects
    // off channel 2.
    EXPECT_EQ(names, (std::vector<std::string>{"Master", "Music", "SFX"}));

    const struct {
        const char* snapshot;
        bool music, sfx;  // audible
    } cases[] = {{"all", true, true}, {"music", true, false}, {"SFX", false, true}, {"none", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.snapshot);
        engine::AudioMixerSnapshot* s = mixer->FindSnapshot(c.snapshot);
        ASSERT_NE(s, nullptr);
        // A transition time of 0 applies the snapshot at once, so the gains can be read below
        // without running a frame.
        s->TransitionTo(0);
        EXPECT_EQ(mixer->FindGroup("Music")->gain() > 0, c.music);
        EXPECT_EQ(mixer->FindGroup("SFX")->gain() > 0, c.sfx);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AudioContentTest, EverySoundOfTheListHasAShortClip) {
    engine::LogCapture log;
    auto* list = engine::Resources::LoadAsset<TBAudio::AudioSoundList>("audio/SoundList");
    ASSERT_NE(list, nullptr);
    const TBAudio::AudioClipReference* sounds[] = {&list->Example,   &list->ButtonPositive, &list->ButtonNegative, &list->AutoButton,
                                                   &list->Talk,      &list->NewRecord,      &list->MusicMain,      &list->MusicMenu};
    for (const auto* sound : sounds) {
        // The clip is checked before the trace line, which calls file() on it.
        ASSERT_NE(sound->audioClip.get(), nullptr);
        SCOPED_TRACE(sound->audioClip->file());
        EXPECT_GT(sound->audioClip->length(), 0.01f);
        EXPECT_LT(sound->audioClip->length(), 2.0f);
        // Zero is excluded because such a sound could never be heard, while exactly 1 is accepted.
        EXPECT_GT(sound->volume, 0.0f);
        EXPECT_LE(sound->volume, 1.0f);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
