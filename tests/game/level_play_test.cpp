// Whole levels of the shipped content played headless through the first scene: untouched, held
// the whole time (a careless player), and by the autoplay player through the real pointer path.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/autoplay_player.h"
#include "game/drop_items/dropped_objects_counter.h"
#include "platform/animation/animator.h"
#include "game/game_manager.h"
#include "platform/input/input_driver.h"
#include "platform/input/screen.h"
#include "platform/engine/engine.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_manager.h"
#include "game/screen_watch.h"
#include "support/engine_fixture.h"

namespace {

enum class Player { Nobody, HoldAlways, Autoplay };
const char* const kPlayerNames[] = {"nobody", "hold always", "autoplay"};

struct Outcome {
    bool ended = false;
    int frames = 0;    // until the level ended
    int score = 0;     // at the pass / fail decision
    int items = 0;
    int minScore = 0;
    int counted = 0;   // distinct items the counter saw
    bool hasOutro = false;     // the level names an outro animation
    bool outroPlayed = false;  // the "Outro" object's animator is in the level's outro state
    int completeFrames = 0;    // frames the level-complete screen was on top, until the sequence ended
    bool passed() const { return ended && score >= minScore; }
};

class LevelPlayTest : public testsupport::EngineTest {
protected:
    void SetUp() override {}

    // A fresh game: the first scene, its start screen handed over to the game screen, touch input on.
    void StartGame() {
        StopEngine();
        const char* seed = std::getenv("BELTDROP_SEED");
        StartEngine(testsupport::ContentPath(), seed ? static_cast<unsigned>(std::atoi(seed)) : 7);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
        m_engine->RunFrames(2);
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
    }

    // Plays one level of a fresh game until the pass / fail decision or maxFrames.
    Outcome Play(int level, Player who, int maxFrames) {
        StartGame();
        if (!gm || !gm->GetLevelSettings()) return {};
        if (level != 0) {
            gm->LoadLevel(level);
            m_engine->RunFrames(1);
        }
        AutoplayPlayer autoplay;
        if (who == Player::Autoplay) autoplay.Attach();
        glm::vec2 centre(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
        if (who == Player::HoldAlways) engine::InputDriver::Press(centre);
        Outcome out;
        out.items = gm->GetLevelSettings()->numItemsToSpawn;
        out.minScore = gm->GetLevelSettings()->minScore;
        int decideAt = -1;
        for (int f = 0; f < maxFrames && f != decideAt; ++f) {
            autoplay.Update();
            m_engine->Step();
            if (gm->gameOver() && !out.ended) {
                out.ended = true;
                out.frames = f;
                decideAt = f + 66;  // the level-end sequence decides after its one-second delay
            }
        }
        if (auto* counter = engine::FindObjectOfType<DroppedObjectsCounter>()) out.counted = counter->counter();
        out.score = gm->score();
        const std::string& outro = gm->GetLevelSettings()->gameoverOutroAnimName;
        engine::SceneObject* outroObject = engine::SceneObject::Find("Outro");
        engine::Animator* animator = outroObject ? outroObject->GetComponent<engine::Animator>() : nullptr;
        out.hasOutro = !outro.empty();
        out.outroPlayed = animator && !outro.empty() &&
                          animator->GetCurrentAnimatorStateInfo(0).shortNameHash == engine::Animator::StringToHash(outro);
        // The rest of the level-end sequence, played on by the same player (the next level loads in it).
        for (int f = 0; out.ended && gm->gameOver() && f < 1200; ++f) {
            autoplay.Update();
            m_engine->Step();
            if (testsupport::TopScreen() == "LevelCompleteScreen") ++out.completeFrames;
        }
        if (std::getenv("BELTDROP_LEVEL_REPORT"))
            std::printf("level %d, %s: %s after %d frames, score %d of %d (min %d), %d counted\n", level + 1,
                        kPlayerNames[static_cast<int>(who)], out.ended ? (out.passed() ? "passed" : "failed") : "not ended",
                        out.frames, out.score, out.items, out.minScore, out.counted);
        return out;
    }

    GameManager* gm = nullptr;
};

TEST_F(LevelPlayTest, UntouchedLevelDropsNothingAndNeverEnds) {
    for (int level : {0, 2}) {  // a toy level and a ball level
        Outcome out = Play(level, Player::Nobody, 3000);
        EXPECT_FALSE(out.ended) << "level " << level + 1;
        EXPECT_EQ(out.counted, 0) << "level " << level + 1;
        EXPECT_EQ(out.score, 0) << "level " << level + 1;
    }
}

// Level 5 adds timed toys at the row's start; on a belt nobody runs they must not pile up there.
TEST_F(LevelPlayTest, TimedToysOnAnUntouchedBeltDoNotPileUp) {
    Outcome out = Play(4, Player::Nobody, 3000);  // 50 s: nearly twenty timed intervals
    EXPECT_FALSE(out.ended);
    engine::Transform* items = gm->dropItemsParent.get();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->childCount(), out.items);  // the row; the first timed toy still waits for room
    for (int i = 0; i < items->childCount(); ++i)
        for (int j = i + 1; j < items->childCount(); ++j) {
            glm::vec3 d = items->GetChild(i)->position() - items->GetChild(j)->position();
            EXPECT_GT(d.x * d.x + d.z * d.z, 1.0f) << "items " << i << " and " << j << " stand in one spot";
        }
}

// Every item drops, so the level ends; but a player who never lets go misses the minimum score.
TEST_F(LevelPlayTest, HoldingTheTouchAllTheTimeEndsEveryLevelBelowItsMinimum) {
    for (int level = 0; level < 6; ++level) {
        Outcome out = Play(level, Player::HoldAlways, 6000);
        EXPECT_TRUE(out.ended) << "level " << level + 1;
        EXPECT_GE(out.counted, out.items) << "level " << level + 1;
        EXPECT_FALSE(out.passed()) << "level " << level + 1 << ": score " << out.score << ", min " << out.minScore;
    }
}

TEST_F(LevelPlayTest, AutoplayPassesEveryLevel) {
    for (int level = 0; level < 6; ++level) {
        Outcome out = Play(level, Player::Autoplay, 6000);
        EXPECT_TRUE(out.passed()) << "level " << level + 1 << ": ended " << out.ended << ", score " << out.score << " of " << out.items
                                  << ", min " << out.minScore;
        if (out.hasOutro) EXPECT_TRUE(out.outroPlayed) << "level " << level + 1;
        // The count shown means the items dropped: the whole row, and never a score above it.
        EXPECT_EQ(out.counted, out.items) << "level " << level + 1;
        EXPECT_LE(out.score, out.items) << "level " << level + 1;
        EXPECT_GE(out.completeFrames, 60) << "level " << level + 1;  // a second on top at 60 frames a second
    }
}

}  // namespace
