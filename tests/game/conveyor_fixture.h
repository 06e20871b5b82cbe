#pragma once
// The conveyor fixture: a scene with a game manager over one test level ("Test": 3 items, gate time
// 0.5 s, no timed spawns) and an enabled touch source, in a fresh engine whose frames last 1/64 s
// (exact in binary, so timers land on whole frames). Objects are built from inline content JSON.
#include <nlohmann/json.hpp>

#include <string>

#include "game/game_manager.h"
#include "game/touch_input/touch_area.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"
#include "support/scene_content.h"

namespace testsupport {

class ConveyorTest : public EngineTest {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;

    void SetUp() override {
        StartEngine(engine::EngineConfig{.contentDir = FixturePath("conveyor"), .frameStep = kFrame});
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Conveyor"));
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        settings = gm->GetLevelSettings();
        ASSERT_NE(settings, nullptr);
    }

    // Builds an object tree from content JSON into the active scene and switches it on.
    static engine::SceneObject* Build(const nlohmann::json& entry, int expectedProblems = 0) {
        int problems = 0;
        engine::SceneObject* built = BuildInScene(entry, &problems);
        EXPECT_EQ(problems, expectedProblems) << entry.dump();
        return built;
    }

    static void Press() { TBGameplay::TouchArea::SendInputEvent(TBGameplay::TouchArea::PressType::DOWN); }
    static void Release() { TBGameplay::TouchArea::SendInputEvent(TBGameplay::TouchArea::PressType::UP); }

    GameManager* gm = nullptr;
    LevelSettingsSO* settings = nullptr;
};

}  // namespace testsupport
