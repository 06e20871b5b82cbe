#pragma once
// The game_flow fixture: the Flow scene (camera, canvas with touch area, game manager over the
// levels LevelA, LevelB, LevelC, LevelD) loaded in a fresh engine, with GameStarted / GameOver counted.
#include <string>

#include "game/game_manager.h"
#include "game/gameplay_events.h"
#include "game/screen_watch.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"
#include "user_interface/screen_manager.h"

namespace testsupport {

class GameFlowTest : public EngineTest {
protected:
    void SetUp() override {
        GameplayEvents::GameStarted.Add({this, 1, [this] { ++started; }});
        GameplayEvents::GameOver.Add({this, 2, [this] { ++overs; }});
        StartEngine(FixturePath("game_flow"));
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Flow"));
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
    }
    std::string Top() const { return TopScreen(); }
    std::string Level() const { return gm->currentLevelObject() ? gm->currentLevelObject()->name() : ""; }

    GameManager* gm = nullptr;
    int started = 0;
    int overs = 0;
};

}  // namespace testsupport
