#include <gtest/gtest.h>

#include <string>

#include "game/game_manager.h"
#include "game/gameplay_events.h"
#include "game/screens/game_screen.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/text.h"
#include "game/screen_watch.h"
#include "support/engine_fixture.h"
#include "user_interface/screen_manager.h"

namespace {

// The game's own first scene and screens, played through one level end by hand.
class GameContentTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        GameplayEvents::ClearAll();
        StartEngine(testsupport::ContentPath());
    }
    void TearDown() override {
        EngineTest::TearDown();
        GameplayEvents::ClearAll();
    }
};

TEST_F(GameContentTest, FirstSceneStartsLevelOneAndMovesOnAfterAPass) {
    engine::LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_GE(gm->levels().size(), 6u);
    for (size_t i = 0; i < gm->levels().size(); ++i) {
        ASSERT_TRUE(gm->levels()[i]) << i;
        EXPECT_EQ(gm->levels()[i]->levelName(), "Level0" + std::to_string(i + 1));
        EXPECT_GE(gm->levels()[i]->numItemsToSpawn, 1);
        EXPECT_EQ(gm->levels()[i]->FTUEName, "FTUE_Base");
    }
    ASSERT_NE(gm->currentLevelObject(), nullptr);
    EXPECT_EQ(gm->currentLevelObject()->name(), "Level01");
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->GetComponent<engine::Animator>(), nullptr);
    EXPECT_EQ(gm->GetCanvas()->GetComponent<engine::CanvasScaler>()->referenceResolution(), glm::vec2(1080, 1920));

    ASSERT_TRUE(testsupport::RunUntilTopScreen("GameScreen", 5));
    EXPECT_TRUE(gm->GetTouchAreaInput()->inputEnabled());
    auto* screen = gm->GetCanvas()->GetComponentInChildren<GameScreen>();
    ASSERT_NE(screen, nullptr);
    auto* text = screen->transform()->Find("ScoreText")->GetComponent<engine::Text>();
    EXPECT_EQ(text->text(), "0/" + std::to_string(gm->GetLevelSettings()->numItemsToSpawn));

    // Pass by hand: enough items in the box, then every item dropped.
    while (gm->score() < gm->GetCurrentLevelsMinScore()) gm->IncrementScore();
    gm->CompleteLevel();
    ASSERT_TRUE(testsupport::RunUntilTopScreen("LevelCompleteScreen"));
    if (!testsupport::RunUntilTopScreen("TransitionScreen", 2)) {  // an outro holds the screen: its button moves on
        gm->GetCanvas()->GetComponentInChildren<engine::Button>()->Press();
        ASSERT_EQ(testsupport::TopScreen(), "TransitionScreen");
    }
    ASSERT_TRUE(testsupport::RunUntilTopScreen("GameScreen"));
    EXPECT_EQ(gm->levelCounter(), 1);
    EXPECT_EQ(gm->currentLevelObject()->name(), "Level02");
    EXPECT_FALSE(camera->GetComponent<engine::Animator>()->enabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
