#include <gtest/gtest.h>

#include <string>

#include "game/game_manager.h"
#include "game/gameplay_events.h"
#include "game/outro/box_throw_outro.h"
#include "game/screen_watch.h"
#include "platform/animation/animator.h"
#include "platform/content/instantiate.h"
#include "platform/content/resources.h"
#include "platform/input/input_driver.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"
#include "user_interface/screen_manager.h"

namespace {

// The game's first scene with the box-throw outro template placed in level one's diorama, as a
// level that has one carries it.
class OutroTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        StartEngine(testsupport::ContentPath());
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
        gm = GameManager::Instance();
        ASSERT_TRUE(testsupport::RunUntilTopScreen("GameScreen", 5));
        engine::SceneObject* set = gm->currentLevelObject()->transform()->Find("Set")->gameObject();
        engine::SceneObject* copy = engine::Instantiate(engine::Resources::Load("Prefabs/Outro/BoxThrowOutro"), set->transform());
        ASSERT_NE(copy, nullptr);
        outro = copy->GetComponent<BoxThrowOutro>();
        Frames(1);  // its first frame
    }
    void Tap() {  // anywhere on the screen: down in the next frame
        engine::InputDriver::Tap({540, 960});
        Frames(2);
    }
    void EndLevelPassed() {
        while (gm->score() < gm->GetCurrentLevelsMinScore()) gm->IncrementScore();
        gm->CompleteLevel();
        Frames(1);
    }
    std::string Anim() const { return outro->GetComponent<TBCore::UI::UIAnimator>()->GetCurrentAnim(); }
    float AnimTime() const { return outro->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime; }

    GameManager* gm = nullptr;
    engine::Ref<BoxThrowOutro> outro;
};

TEST_F(OutroTest, TapsStepTheOutroOnFromTheLevelsEnd) {
    ASSERT_TRUE(outro);
    EXPECT_TRUE(gm->playingLevelComplete());  // held from its first frame
    EXPECT_EQ(Anim(), BoxThrowOutro::ANIM_OUTROIDLE);

    Tap();  // before the level ends: nothing
    EXPECT_EQ(outro->animationCounter(), 0);
    EXPECT_EQ(Anim(), BoxThrowOutro::ANIM_OUTROIDLE);

    EndLevelPassed();
    Frames(1);
    EXPECT_EQ(Anim(), BoxThrowOutro::ANIM_OUTROPLAY);
    Tap();
    EXPECT_EQ(outro->animationCounter(), 1);
    EXPECT_EQ(Anim(), "ConveyerOutroThrowBox2");  // index 1: a tap never selects the wind-up
    Tap();
    EXPECT_EQ(outro->animationCounter(), 2);
    EXPECT_EQ(Anim(), "ConveyerOutroCar");
    float carTime = AnimTime();
    Tap();  // the car is not restarted
    EXPECT_EQ(outro->animationCounter(), 2);
    EXPECT_EQ(Anim(), "ConveyerOutroCar");
    EXPECT_GT(AnimTime(), carTime);

    // The car's clip ends with FinishLevel: the level-complete screen is let go.
    for (int i = 0; i < 240 && gm->playingLevelComplete(); ++i) Frames(1);
    EXPECT_FALSE(gm->playingLevelComplete());
    EXPECT_EQ(outro->animationCounter(), 0);
    ASSERT_TRUE(gm->gameOver());
    Tap();  // still over: the sequence starts at index 1 again
    EXPECT_EQ(outro->animationCounter(), 1);
    EXPECT_TRUE(testsupport::RunUntilTopScreen("TransitionScreen"));
}

TEST_F(OutroTest, LevelCompleteScreenStaysUpUntilTheOutroHasFinished) {
    engine::LogCapture log;
    EndLevelPassed();
    ASSERT_TRUE(testsupport::RunUntilTopScreen("LevelCompleteScreen"));
    int shownFrames = 0, releasedFrames = 0;
    while (testsupport::TopScreen() == "LevelCompleteScreen" && shownFrames < 600) {
        if (!gm->playingLevelComplete()) ++releasedFrames;
        Frames(1);
        ++shownFrames;
    }
    EXPECT_EQ(releasedFrames, 1);  // replaced in the frame after the release
    // Untouched, the outro plays through (car in, wind-up, throw, car away) and finishes by itself.
    EXPECT_EQ(testsupport::TopScreen(), "TransitionScreen");
    EXPECT_GT(shownFrames, 20);
    EXPECT_LT(shownFrames, 300);
    EXPECT_FALSE(gm->playingLevelComplete());
    EXPECT_EQ(Anim(), BoxThrowOutro::ANIM_OUTROIDLE);  // the car has gone
    EXPECT_TRUE(testsupport::RunUntilTopScreen("GameScreen"));
    EXPECT_EQ(gm->levelCounter(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(OutroTest, AFailedLevelFollowsTapsToo) {
    gm->CompleteLevel();  // score 0: failed
    Frames(2);
    EXPECT_EQ(Anim(), BoxThrowOutro::ANIM_OUTROPLAY);
    Tap();
    EXPECT_EQ(Anim(), "ConveyerOutroThrowBox2");
    EXPECT_TRUE(testsupport::RunUntilTopScreen("TransitionScreen"));
}

TEST_F(OutroTest, AnOutroLeftBeforeItFinishedLetsGoOfTheLevelCompleteScreen) {
    ASSERT_TRUE(gm->playingLevelComplete());
    int gameOverListeners = GameplayEvents::GameOver.Count();
    gm->LoadNextLevel();  // level two has no box-throw outro
    Frames(1);
    EXPECT_FALSE(outro);
    EXPECT_FALSE(gm->playingLevelComplete());
    EXPECT_EQ(GameplayEvents::GameOver.Count(), gameOverListeners - 1);
}

}  // namespace
