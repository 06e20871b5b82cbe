// What the player hears, feels and reads as a level goes on, in the shipped first scene: the live
// score counting up, the feedback sounds and pulses on their events (under the switches), and the
// result shown on the level-complete and transition screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "audio/audio_manager.h"
#include "core/facade/keystone.h"
#include "game/game_manager.h"
#include "game/gameplay_events.h"
#include "game/screen_watch.h"
#include "game/screens/game_screen.h"
#include "game/screens/game_screen_manager.h"
#include "game/screens/level_result_panel.h"
#include "game/screens/score_counter.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/content/resources.h"
#include "platform/input/screen.h"
#include "platform/device/test_device_facts.h"
#include "platform/device/test_haptics.h"
#include "platform/engine/engine.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"
#include "support/temp_data_folder.h"

using TBAudio::AudioManager;
using TBCore::Keystone;

namespace {

class FeedbackTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        StartEngine(testsupport::ContentPath(), 3);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(testsupport::RunUntilTopScreen("GameScreen", 5));
        Frames(1);
    }
    void TearDown() override {
        StopEngine();
    }

    AudioManager* Audio() const { return dynamic_cast<AudioManager*>(Keystone::Instance().Audio()->manager()); }
    engine::AudioSource* Channel(int channel) const { return Audio()->GetAudioSourceForChannel(channel); }
    static engine::AudioClip* Clip(const char* name) { return engine::Resources::LoadAsset<engine::AudioClip>(std::string("audio/clips/") + name); }
    int Sounding(const char* clip) const { return Channel(AudioManager::CHANNEL_SFX)->oneShotsPlaying(Clip(clip)); }
    static LevelResultPanel* TopPanel() {
        auto* top = TBUserInterface::ScreenManager::Instance()->GetCurrentScreen();
        return top ? top->GetComponentInChildren<LevelResultPanel>() : nullptr;
    }
    GameScreen* Screen() const { return gm->GetCanvas()->GetComponentInChildren<GameScreen>(); }
    engine::Text* ScoreText() const { return Screen()->transform()->Find("ScoreText")->GetComponent<engine::Text>(); }

    // The level again on a new game screen, as the transition would make it.
    void FreshLevel() {
        // The reload comes first, so the new screen starts from the restarted level. The star
        // check at the end confirms that nothing lit earlier was carried over.
        gm->ReloadLevel();
        GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAMEPLAY_SCREEN, false);
        Frames(2);
        ASSERT_EQ(Screen()->starsLit(), 0);
    }

    // Ends the level with that score and steps until the pass / fail decision has been made.
    void EndLevelWith(int score) {
        while (gm->score() < score) gm->IncrementScore();
        Frames(150);  // the bar has settled, its stars lit
        m_haptics.Reset();
        gm->CompleteLevel();
        Frames(62);  // the level-end sequence decides one second after the end
    }

    testsupport::TempDataFolder m_data{"feedback"};
    engine::TestDeviceFacts m_facts{4096};  // a device with haptics
    engine::TestHaptics m_haptics;          // counts the pulses that reach it
    // Borrowed from the loaded scene, so it is valid only while m_engine lives.
    GameManager* gm = nullptr;
};

TEST_F(FeedbackTest, LiveScoreCountsOnePointAtATimeUpAndDown) {
    const std::string items = fmt::format("/{}", gm->GetLevelSettings()->numItemsToSpawn);
    EXPECT_EQ(ScoreText()->text(), "0" + items);
    for (int i = 0; i < 3; ++i) gm->IncrementScore();  // three items land in one frame
    Frames(1);
    EXPECT_EQ(ScoreText()->text(), "1" + items);  // the first at once
    EXPECT_GT(ScoreText()->transform()->localScale().x, 1.05f);  // with a pop
    std::string seen = ScoreText()->text();
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        std::string now = ScoreText()->text();
        if (now != seen) EXPECT_EQ(std::stoi(now), std::stoi(seen) + 1) << "a step skipped a point";
        seen = now;
    }
    EXPECT_EQ(seen, "3" + items);
    EXPECT_FLOAT_EQ(ScoreText()->transform()->localScale().x, 1.0f);  // settled
    gm->DecrementScore();  // one falls out
    Frames(1);
    EXPECT_EQ(ScoreText()->text(), "2" + items);
}

TEST_F(FeedbackTest, MusicLoopsOnTheMusicChannelFromTheFirstLevelOn) {
    engine::AudioSource* music = Channel(AudioManager::CHANNEL_MUSIC);
    ASSERT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip(), Clip("MusicPlay"));
    EXPECT_TRUE(music->loop());
    const float at = music->time();
    gm->ReloadLevel();  // a new level start keeps the loop going rather than restarting it
    Frames(2);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GE(music->time(), at);
    Keystone::Instance().Audio()->SetSFXEnabled(false);
    Frames(2);
    EXPECT_GT(engine::AudioSystem::Get()->peakLevel(), 0.0f);  // music alone still sounds
    Keystone::Instance().Audio()->SetMusicEnabled(false);
    Frames(2);
    EXPECT_EQ(engine::AudioSystem::Get()->peakLevel(), 0.0f);
}

TEST_F(FeedbackTest, ItemsInAndOutOfTheBoxAndStarsSoundAndStarsPulse) {
    Keystone::Instance().Audio()->SetMusicEnabled(false);  // so the level shows the sound effects alone
    m_haptics.Reset();
    gm->IncrementScore();
    Frames(1);
    EXPECT_EQ(Sounding("ItemLanded"), 1);
    EXPECT_GT(engine::AudioSystem::Get()->peakLevel(), 0.0f);
    gm->DecrementScore();
    Frames(1);
    EXPECT_EQ(Sounding("ItemLost"), 1);
    EXPECT_EQ(m_haptics.pulses(), 0);  // items make no pulse

    // Enough for every star of the level: each lights once, with its sound and one pulse.
    const auto& limits = gm->GetLevelSettings()->starLimits;
    while (gm->score() < gm->GetLevelSettings()->numItemsToSpawn) gm->IncrementScore();
    int starSounds = 0;
    for (int f = 0; f < 180; ++f) {
        Frames(1);
        starSounds = std::max(starSounds, Sounding("StarEarned"));
    }
    EXPECT_EQ(Screen()->starsLit(), static_cast<int>(limits.size()));
    EXPECT_GE(starSounds, 1);
    EXPECT_EQ(m_haptics.pulses(), static_cast<int>(limits.size()));

    // With sound effects and vibration off the same events are silent and still.
    FreshLevel();
    Keystone::Instance().Audio()->SetSFXEnabled(false);
    Keystone::Instance().Haptics()->SetEnabled(false);
    m_haptics.Reset();
    while (gm->score() < gm->GetLevelSettings()->numItemsToSpawn) gm->IncrementScore();
    float loudest = 0.0f;
    for (int f = 0; f < 180; ++f) {
        Frames(1);
        loudest = std::max(loudest, engine::AudioSystem::Get()->peakLevel());
    }
    EXPECT_EQ(loudest, 0.0f);
    EXPECT_EQ(m_haptics.pulses(), 0);
}

TEST_F(FeedbackTest, LevelEndSoundsAndPulsesItsResult) {
    const int minScore = gm->GetCurrentLevelsMinScore();
    struct Case {
        const char* what;
        int score;
        const char* sound;
        const char* silent;
    } cases[] = {{"failed", minScore - 1, "LevelFailed", "LevelPassed"}, {"passed", minScore, "LevelPassed", "LevelFailed"}};
    for (const Case& c : cases) {
        FreshLevel();
        EndLevelWith(c.score);
        EXPECT_EQ(Sounding(c.sound), 1) << c.what;
        EXPECT_EQ(Sounding(c.silent), 0) << c.what;
        EXPECT_EQ(m_haptics.pulses(), 1) << c.what;
        auto* confetti = engine::SceneObject::Find("Confetti")->GetComponent<engine::ParticleSystem>();
        EXPECT_EQ(confetti->aliveCount() > 0, std::string(c.what) == "passed") << c.what << ": confetti on a pass only";
        // Wait for the next level's game screen (an outro's level-complete screen moves on by its button).
        for (int f = 0; f < 900 && testsupport::TopScreen() != "GameScreen"; ++f) {
            if (testsupport::TopScreen() == "LevelCompleteScreen" && f > 300) gm->SetLevelCompleteFinished();
            Frames(1);
        }
    }
}

TEST_F(FeedbackTest, ResultScreensShowScoreAgainstTheMinimumOrTheStarsEarned) {
    const int minScore = gm->GetCurrentLevelsMinScore();
    const int items = gm->GetLevelSettings()->numItemsToSpawn;
    EndLevelWith(minScore - 1);
    ASSERT_EQ(testsupport::TopScreen(), "TransitionScreen");
    // Gives the new screen a frame to fill in its panel before the texts are read.
    Frames(1);
    auto* panel = TopPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->showsPass());
    engine::Transform* result = panel->transform();
    EXPECT_EQ(result->Find("Title")->GetComponent<engine::Text>()->text(), "Try again");
    EXPECT_EQ(result->Find("Detail")->GetComponent<engine::Text>()->text(), fmt::format("{} of {} needed", minScore - 1, minScore));
    EXPECT_FALSE(result->Find("Stars")->gameObject()->activeSelf());
    ASSERT_TRUE(testsupport::RunUntilTopScreen("GameScreen"));
    EXPECT_EQ(gm->levelCounter(), 0);  // retried

    // A full pass: every star, on the level-complete screen (held up as an outro holds it) lit one
    // after another, and on the transition after it.
    Frames(2);
    // Must be set before the level ends: it holds the level-complete screen until
    // SetLevelCompleteFinished is called further down.
    gm->SetLevelCompletePlaying();
    EndLevelWith(items);
    ASSERT_TRUE(testsupport::RunUntilTopScreen("LevelCompleteScreen"));
    Frames(1);
    // The earlier pointer belonged to the transition screen of the failed try, so the panel is
    // fetched anew.
    panel = TopPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->showsPass());
    EXPECT_EQ(panel->starsShown(), static_cast<int>(gm->GetLevelSettings()->starLimits.size()));
    EXPECT_EQ(panel->transform()->Find("Detail")->GetComponent<engine::Text>()->text(), fmt::format("Score {}/{}", items, items));
    // Captures panel by reference, so it reads whichever panel the variable points to when called.
    // A star counts as lit once its animator is in the StarEarned state on layer 0.
    auto lit = [&](int i) {
        auto* star = panel->transform()->Find("Stars/Star" + std::to_string(i))->GetComponent<engine::Animator>();
        return star->GetCurrentAnimatorStateInfo(0).IsName("StarEarned");
    };
    EXPECT_FALSE(lit(0));
    Frames(30);  // 0.5 s: the first star
    EXPECT_TRUE(lit(0));
    EXPECT_FALSE(lit(2));
    Frames(60);
    // By now 90 frames, or 1.5 seconds, have passed since the first check, enough for the third
    // star, which was still unlit at half a second.
    EXPECT_TRUE(lit(2));

    gm->SetLevelCompleteFinished();
    ASSERT_TRUE(testsupport::RunUntilTopScreen("TransitionScreen", 3));
    Frames(1);
    panel = TopPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->showsPass());
    // The text counts levels from 1 and levelCounter from 0, so the first level, index 0, reads as
    // Level 1.
    EXPECT_EQ(panel->transform()->Find("Title")->GetComponent<engine::Text>()->text(), "Level 1 passed");
    EXPECT_TRUE(panel->transform()->Find("Stars")->gameObject()->activeSelf());
    ASSERT_TRUE(testsupport::RunUntilTopScreen("GameScreen"));
    EXPECT_EQ(gm->levelCounter(), 1);
}

// At every level's star limits the stars on the bar keep clear of each other and of the buttons
// and the score above the bar.
TEST_F(FeedbackTest, StarsOnTheBarOverlapNeitherEachOtherNorTheButtons) {
    // Strict comparisons let rectangles share an edge: with a from 0 to 10 and b from 10 to 20, 10
    // < 10 is false, so they do not overlap.
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    };
    for (int level = 0; level < static_cast<int>(gm->levels().size()); ++level) {
        gm->LoadLevel(level);
        // A new screen is needed for each level, so that the bar places its stars by that level's
        // limits.
        GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAMEPLAY_SCREEN, false);
        Frames(2);
        engine::Transform* screen = Screen()->transform();
        std::vector<engine::Rect> stars;
        for (size_t i = 0; i < gm->GetLevelSettings()->starLimits.size(); ++i)
            stars.push_back(screen->Find("ProgressBar/Star" + std::to_string(i))->GetComponent<engine::RectTransform>()->screenRect());
        ASSERT_EQ(stars.size(), 3u);
        for (size_t i = 0; i < stars.size(); ++i) {
            // A star shrunk to almost nothing could pass the overlap checks below, so its size is
            // checked too.
            EXPECT_GT(stars[i].width, 20.0f) << "level " << level + 1 << ": star " << i << " is still visible";
            // Starting at i + 1 tests each pair once and never a star against itself: 0-1, 0-2 and
            // 1-2.
            for (size_t j = i + 1; j < stars.size(); ++j) EXPECT_FALSE(overlap(stars[i], stars[j])) << "level " << level + 1 << ": stars " << i << ", " << j;
            for (const char* other : {"SettingsButton", "SoundToggle", "ScoreText"})
                EXPECT_FALSE(overlap(stars[i], screen->Find(other)->GetComponent<engine::RectTransform>()->screenRect()))
                    << "level " << level + 1 << ": star " << i << " and " << other;
        }
    }
}

// After every level's end-of-level camera move the box belt and the drop point are still well
// inside the view (between the result's title and its button).
TEST_F(FeedbackTest, EndOfLevelCameraKeepsTheBoxesInFrame) {
    for (int level = 0; level < static_cast<int>(gm->levels().size()); ++level) {
        // Chosen explicitly on each pass, so the loop does not depend on which level the game
        // moved to after the last one.
        gm->LoadLevel(level);
        GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAMEPLAY_SCREEN, false);
        Frames(2);
        gm->SetLevelCompletePlaying();  // hold the level-complete screen
        EndLevelWith(gm->GetLevelSettings()->numItemsToSpawn);
        Frames(90);  // the camera move has played out
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        for (const char* name : {"BoxBelt", "DroppedObjectsCounter"}) {
            engine::Transform* t = gm->currentLevelObject()->transform()->Find(std::string("Set/") + name);
            ASSERT_NE(t, nullptr) << name;
            glm::vec3 v = camera->WorldToViewportPoint(t->position());
            // Checked along with x and y because a point behind the camera can still project to
            // coordinates inside the view.
            EXPECT_GT(v.z, 0.0f) << "level " << level + 1 << ": " << name << " in front of the camera";
            EXPECT_GT(v.x, 0.2f) << "level " << level + 1 << ": " << name;
            EXPECT_LT(v.x, 0.8f) << "level " << level + 1 << ": " << name;
            // Viewport coordinates run from 0 to 1 and y grows upwards, so the lower bound clears
            // the button and the upper one the title.
            EXPECT_GT(v.y, 0.25f) << "level " << level + 1 << ": " << name << " above the button";
            EXPECT_LT(v.y, 0.7f) << "level " << level + 1 << ": " << name << " below the title";
        }
        // Releases the held screen; the loop then waits for the next game screen, so the following
        // LoadLevel does not cut into a running transition.
        gm->SetLevelCompleteFinished();
        ASSERT_TRUE(testsupport::RunUntilTopScreen("GameScreen"));
    }
}

// A landscape screen keeps the game screen's controls and the level's hint inside it.
TEST_F(FeedbackTest, LandscapeScreenKeepsTheControlsAndTheHintInside) {
    engine::Screen::SetResolution(1920, 1080);
    Frames(2);
    const engine::Rect screen{0, 0, 1920, 1080};
    // The ASSERT returns from this lambda alone, so a missing part is reported and the remaining
    // ones are still checked. Half a pixel of slack on each side absorbs rounding in the layout.
    auto inside = [&](engine::Transform* t, const char* what) {
        ASSERT_NE(t, nullptr) << what;
        engine::Rect r = t->GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_GE(r.x, screen.x - 0.5f) << what;
        EXPECT_GE(r.y, screen.y - 0.5f) << what;
        EXPECT_LE(r.xMax(), screen.xMax() + 0.5f) << what;
        EXPECT_LE(r.yMax(), screen.yMax() + 0.5f) << what;
        EXPECT_GT(r.height, 20.0f) << what << " is still readable";
    };
    engine::Transform* game = Screen()->transform();
    for (const char* part : {"ScoreText", "ProgressBarBack", "SettingsButton", "SoundToggle"}) inside(game->Find(part), part);
    engine::Transform* hints = gm->currentLevelObject()->transform()->Find("Hints");
    ASSERT_NE(hints, nullptr);
    inside(hints->Find(gm->GetLevelSettings()->FTUEName), "the hint");
    inside(hints->Find(gm->GetLevelSettings()->FTUEName + "/Backing"), "the hint's label");
    // Puts the portrait size back, since the resolution is set through a static call and not on
    // this test's engine.
    engine::Screen::SetResolution(1080, 1920);
}

// The values after the template are score, minimum, items, stars and level. An unknown name or a
// brace that is never closed stays in the text as written.
TEST(LevelResultPanelFill, ReplacesEveryPlaceholderAndLeavesOtherBracesAlone) {
    EXPECT_EQ(LevelResultPanel::Fill("{score} of {min} needed", 3, 5, 6, 0, 1), "3 of 5 needed");
    EXPECT_EQ(LevelResultPanel::Fill("Level {level}: {stars} stars, {score}/{items}", 6, 4, 6, 3, 2), "Level 2: 3 stars, 6/6");
    EXPECT_EQ(LevelResultPanel::Fill("{nope} {score", 1, 1, 1, 1, 1), "{nope} {score");
    EXPECT_EQ(LevelResultPanel::Fill("", 1, 1, 1, 1, 1), "");
}

TEST(LevelSettingsStars, StarsForAScoreFollowTheBarsStarRule) {
    LevelSettingsSO settings;
    settings.numItemsToSpawn = 10;
    settings.starLimits = {0.3f, 0.6f, 0.9f};
    // Each limit is a share of the items and is reached at equality: 3 of 10 is 0.3 and earns the
    // first star, 2 of 10 earns none, and 8 of 10 stays at two because the third needs 0.9. A
    // negative score earns none.
    const struct {
        int score;
        int stars;
    } cases[] = {{0, 0}, {2, 0}, {3, 1}, {6, 2}, {8, 2}, {9, 3}, {10, 3}, {-1, 0}};
    for (const auto& c : cases) EXPECT_EQ(settings.StarsForScore(c.score), c.stars) << c.score;
    settings.numItemsToSpawn = 0;
    // With no items there is no share to compute, so the result is zero stars whatever the score.
    EXPECT_EQ(settings.StarsForScore(5), 0);
}

}  // namespace
