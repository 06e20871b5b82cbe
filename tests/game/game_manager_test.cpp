#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "game/flow_fixture.h"
#include "game/screens/game_screen.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

class GameManagerTest : public testsupport::GameFlowTest {
protected:
    void Score(int n) {
        for (int i = 0; i < n; ++i) gm->IncrementScore();
    }
    // Frames until the top screen is `name`; -1 when it is not within `limit` frames.
    int FramesUntilTop(const std::string& name, int limit = 300) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (Top() == name) return i;
        }
        return -1;
    }
    engine::Animator* CameraAnimator() const { return engine::Camera::main()->GetComponent<engine::Animator>(); }
};

TEST_F(GameManagerTest, StartUpShowsTheGameScreenOverTheFirstLevel) {
    // Init, during the scene's switch-on: start screen, level 0, camera from the level's "Camera".
    EXPECT_EQ(Top(), "StartScreen");
    EXPECT_EQ(Level(), "LevelA");
    EXPECT_EQ(gm->levelCounter(), 0);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(gm->GetTouchAreaInput()->inputEnabled());
    engine::Transform* camera = engine::Camera::main()->transform();
    EXPECT_TRUE(Near(camera->position(), {0, 5, -8}));
    EXPECT_TRUE(Near(camera->eulerAngles(), {30, 0, 0}));
    EXPECT_EQ(TBUserInterface::ScreenManager::Instance()->GetCanvas(), gm->GetCanvas());

    Frames(2);
    EXPECT_EQ(Top(), "GameScreen");
    EXPECT_EQ(TBUserInterface::ScreenManager::Instance()->GetScreenStackCount(), 1);
    EXPECT_TRUE(gm->GetTouchAreaInput()->inputEnabled());
    EXPECT_EQ(started, 2);  // the load, then the game screen's start
    EXPECT_EQ(gm->score(), 0);
    EXPECT_FALSE(gm->gameOver());
}

TEST_F(GameManagerTest, EachLevelGetsAFreshItemContainer) {
    engine::Ref<engine::Transform> first = gm->dropItemsParent;
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->gameObject()->isTemplate());
    EXPECT_TRUE(first->gameObject()->activeInHierarchy());
    engine::Ref<engine::SceneObject> item = engine::SceneObject::Create("Duck", first.get());
    engine::Ref<engine::SceneObject> oldLevel = gm->currentLevelObject();

    Score(3);
    gm->LoadLevel(1);
    EXPECT_EQ(gm->score(), 0);
    ASSERT_TRUE(gm->dropItemsParent);
    EXPECT_NE(gm->dropItemsParent.get(), first.get());
    Frames(1);
    EXPECT_FALSE(first);  // with every item in it
    EXPECT_FALSE(item);
    EXPECT_FALSE(oldLevel);
    EXPECT_EQ(Level(), "LevelB");
}

TEST_F(GameManagerTest, LoadingPlacesTheCameraAndPicksSettingsByName) {
    gm->LoadLevel(1);
    engine::Transform* camera = engine::Camera::main()->transform();
    EXPECT_TRUE(Near(camera->position(), {10, 4, -6}));  // the child's world pose
    EXPECT_TRUE(Near(camera->localScale(), {2, 2, 2}));
    EXPECT_EQ(gm->GetLevelSettings()->numItemsToSpawn, 12);
    EXPECT_EQ(gm->GetCurrentLevelsMinScore(), 6);

    gm->LoadLevel(std::string("LevelB"));
    EXPECT_EQ(gm->GetLevelSettings()->levelName(), "LevelB");

    int before = started;
    gm->LoadLevel(std::string("Bonus"));  // in no settings entry: entry 0's settings, Bonus's diorama
    EXPECT_EQ(Level(), "Bonus");
    EXPECT_EQ(gm->GetLevelSettings()->levelName(), "LevelA");
    EXPECT_EQ(started, before);  // only LoadLevel(int) raises GameStarted
}

TEST_F(GameManagerTest, LoadProblemsAreReportedAndHandled) {
    struct Case {
        const char* name;
        void (*load)(GameManager&);
        const char* error;
        bool levelLoaded;
        bool raisesStarted;
    };
    const Case cases[] = {
        {"no Camera child (only a deeper one)", [](GameManager& g) { g.LoadLevel(2); }, "Failed to find Camera gameobject inside level: LevelC", true, true},
        {"index past the list", [](GameManager& g) { g.LoadLevel(7); }, "no level 7", true, false},
        {"negative index", [](GameManager& g) { g.LoadLevel(-1); }, "no level -1", true, false},
        {"no such diorama", [](GameManager& g) { g.LoadLevel(std::string("Nowhere")); }, "cannot load level \"Nowhere\"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();  // a fresh game for each
        SetUp();
        engine::Transform* camera = engine::Camera::main()->transform();
        glm::vec3 before = camera->position();
        int startedBefore = started;
        LogCapture log;
        c.load(*gm);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, c.error), 1);
        EXPECT_EQ(gm->currentLevelObject() != nullptr, c.levelLoaded);
        EXPECT_EQ(started - startedBefore, c.raisesStarted ? 1 : 0);
        EXPECT_TRUE(Near(camera->position(), before));  // keeps its pose
        Frames(2);
    }
}

TEST_F(GameManagerTest, BadIndexIsStillStoredAndTheNextLevelWraps) {
    gm->LoadLevel(7);
    EXPECT_EQ(gm->levelCounter(), 7);
    gm->LoadNextLevel();
    EXPECT_EQ(gm->levelCounter(), 0);
    EXPECT_EQ(Level(), "LevelA");
}

TEST_F(GameManagerTest, NextLevelAfterTheLastIsTheFirst) {
    gm->LoadLevel(3);
    gm->LoadNextLevel();
    EXPECT_EQ(gm->levelCounter(), 0);
    EXPECT_EQ(Level(), "LevelA");
    gm->LoadNextLevel();
    EXPECT_EQ(Level(), "LevelB");
    gm->ReloadLevel();
    EXPECT_EQ(gm->levelCounter(), 1);
    EXPECT_EQ(Level(), "LevelB");
}

TEST_F(GameManagerTest, ScoreHasNoFloorAndDrivesTheBarByItemCount) {
    Frames(2);
    auto* screen = gm->GetCanvas()->GetComponentInChildren<GameScreen>();
    ASSERT_NE(screen, nullptr);
    Score(4);
    EXPECT_FLOAT_EQ(screen->progressBarTarget(), 0.4f);  // 4 of 10 items, not of minScore 4
    for (int i = 0; i < 8; ++i) gm->DecrementScore();
    EXPECT_EQ(gm->score(), -4);
    EXPECT_FLOAT_EQ(screen->progressBarTarget(), 0.0f);  // the bar stops at its end
    EXPECT_TRUE(gm->CheckIfLevelFailed());
}

TEST_F(GameManagerTest, FailedLevelGoesStraightToTheTransitionAndReloads) {
    Frames(2);
    Score(3);  // minScore 4
    gm->CompleteLevel();
    EXPECT_TRUE(gm->gameOver());
    EXPECT_TRUE(gm->playingOutro());
    EXPECT_EQ(overs, 1);
    engine::Ref<engine::SceneObject> level = gm->currentLevelObject();

    Frames(59);
    EXPECT_EQ(Top(), "GameScreen");  // m_nextLevelDelay (1 s) not yet over
    gm->CompleteLevel();             // ignored while the sequence runs
    EXPECT_EQ(overs, 1);
    Frames(1);
    EXPECT_EQ(Top(), "TransitionScreen");
    EXPECT_FALSE(CameraAnimator()->enabled());  // no camera animation on a fail

    // The transition screen's animation reloads the same level at 0.5 s ...
    Frames(40);
    EXPECT_FALSE(level);
    EXPECT_EQ(Level(), "LevelA");
    EXPECT_EQ(gm->levelCounter(), 0);
    EXPECT_EQ(gm->score(), 0);
    EXPECT_TRUE(gm->gameOver());
    // ... the sequence ends 1 s after the transition began ...
    Frames(19);
    EXPECT_TRUE(gm->gameOver());
    Frames(1);
    EXPECT_FALSE(gm->gameOver());
    EXPECT_FALSE(gm->playingOutro());
    // ... and a new game screen takes over at 1.2 s.
    EXPECT_GT(FramesUntilTop("GameScreen"), 0);
    EXPECT_EQ(overs, 1);
}

TEST_F(GameManagerTest, PassedLevelWithoutOutroKeepsLevelCompleteOnTopForItsMinimumTime) {
    Frames(2);
    Score(4);  // exactly minScore passes
    gm->CompleteLevel();
    Frames(60);
    // Passed: the camera animation plays (0.5 s); the level has no outro.
    EXPECT_TRUE(CameraAnimator()->enabled());
    EXPECT_TRUE(CameraAnimator()->GetCurrentAnimatorStateInfo(0).IsName("CameraLevelComplete"));
    EXPECT_EQ(Top(), "GameScreen");
    Frames(29);
    EXPECT_EQ(Top(), "GameScreen");
    Frames(1);
    EXPECT_EQ(Top(), "LevelCompleteScreen");
    int shown = 1;
    while (shown < 600) {
        Frames(1);
        if (Top() != "LevelCompleteScreen") break;
        ++shown;
    }
    // Nothing holds it, so it stays its minimum time (1.5 s at 60 frames a second).
    EXPECT_GE(shown, 90);
    EXPECT_LE(shown, 91);
    EXPECT_EQ(Top(), "TransitionScreen");

    // The transition loads the next level: camera animator back to idle and off, camera placed.
    int frames = 0;
    while (Level() != "LevelB" && frames++ < 60) Frames(1);
    EXPECT_EQ(gm->levelCounter(), 1);
    EXPECT_FALSE(CameraAnimator()->enabled());
    EXPECT_TRUE(CameraAnimator()->GetCurrentAnimatorStateInfo(0).IsName("CameraIdle"));
    EXPECT_TRUE(Near(engine::Camera::main()->transform()->position(), {10, 4, -6}));
    EXPECT_GT(FramesUntilTop("GameScreen"), 0);
    EXPECT_FALSE(gm->gameOver());
}

// Items can still fall into or out of a box after the decision (taps during the outro); the
// transition acts on the result decided at the level's end, not on the live score.
TEST_F(GameManagerTest, TheResultDecidedAtTheLevelsEndIsTheOneActedOn) {
    const struct {
        int scoreAtTheEnd;  // minScore 4
        int changeAfter;
        bool passed;
    } cases[] = {{4, -3, true}, {3, +5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << c.scoreAtTheEnd << ", then " << c.changeAfter);
        gm->LoadLevel(0);
        Frames(2);
        Score(c.scoreAtTheEnd);
        gm->CompleteLevel();
        Frames(61);  // the decision is made after the one-second delay
        for (int i = 0; i < c.changeAfter; ++i) gm->IncrementScore();
        for (int i = 0; i > c.changeAfter; --i) gm->DecrementScore();
        EXPECT_EQ(gm->CheckIfLevelFailed(), !c.passed);
        engine::Ref<engine::SceneObject> level = gm->currentLevelObject();
        int frames = 0;
        while (level && frames++ < 600) Frames(1);
        ASSERT_FALSE(level);
        EXPECT_EQ(gm->levelCounter(), c.passed ? 1 : 0);
        EXPECT_TRUE(gm->CheckIfLevelFailed());  // a fresh level: the live score (0) again
        while (gm->gameOver() && frames++ < 600) Frames(1);
    }
}

TEST_F(GameManagerTest, OutroHoldsTheLevelCompleteScreenUntilReleased) {
    gm->LoadLevel(1);  // LevelB: camera 0.5 s, outro 0.8 s
    Frames(2);
    gm->SetLevelCompletePlaying();  // as the outro does when it starts
    Score(6);
    gm->CompleteLevel();
    Frames(60);
    engine::Animator* outro = engine::SceneObject::Find("Outro")->GetComponent<engine::Animator>();
    EXPECT_TRUE(outro->GetCurrentAnimatorStateInfo(0).IsName("OutroPlay"));
    Frames(47);
    EXPECT_EQ(Top(), "GameScreen");  // waits for the longer animation
    Frames(1);
    EXPECT_EQ(Top(), "LevelCompleteScreen");
    Frames(120);
    EXPECT_EQ(Top(), "LevelCompleteScreen");
    EXPECT_TRUE(gm->gameOver());
    gm->SetLevelCompleteFinished();
    Frames(1);
    EXPECT_EQ(Top(), "TransitionScreen");
    int frames = 0;
    while (Level() != "LevelC" && frames++ < 60) Frames(1);
    EXPECT_EQ(gm->levelCounter(), 2);
}

TEST_F(GameManagerTest, LevelCompleteButtonMovesOnWhenTheOutroNeverFinishes) {
    gm->LoadLevel(1);
    Frames(2);
    gm->SetLevelCompletePlaying();
    Score(6);
    gm->CompleteLevel();
    ASSERT_GT(FramesUntilTop("LevelCompleteScreen"), 0);
    auto* button = gm->GetCanvas()->GetComponentInChildren<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->Press();  // bound to LevelCompleteScreen.NextScreen
    EXPECT_EQ(Top(), "TransitionScreen");
    engine::Ref<TBUserInterface::Screen> transition = TBUserInterface::ScreenManager::Instance()->GetCurrentScreen();
    Frames(2);
    EXPECT_EQ(TBUserInterface::ScreenManager::Instance()->GetCurrentScreen(), transition.get());  // not replaced again
    Frames(60);
    EXPECT_FALSE(gm->gameOver());  // the sequence still ends, without waiting the screen's minimum time
    EXPECT_FALSE(gm->playingOutro());
    EXPECT_GT(FramesUntilTop("GameScreen"), 0);
    gm->CompleteLevel();  // and the next level can end again
    EXPECT_EQ(overs, 2);
}

TEST_F(GameManagerTest, CompleteLevelWithoutALevelDoesNothing) {
    LogCapture log;
    gm->LoadLevel(std::string("Nowhere"));
    gm->CompleteLevel();
    EXPECT_FALSE(gm->gameOver());
    EXPECT_EQ(overs, 0);
}

}  // namespace
