#pragma once
// The conveyor fixture: a scene with a game manager over one test level ("Test": 3 items, gate time
// 0.5 s, no timed spawns) and an enabled touch source, in a fresh engine whose frames last 1/64 s
// (exact in binary, so timers land on whole frames). Objects are built from inline content JSON.
#include <nlohmann/json.hpp>

#include <string>

#include "game/game_manager.h"
#include "game/gameplay_events.h"
#include "game/touch_input/touch_area.h"
#include "platform/content/content_loader.h"
#include "platform/content/load_context.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "support/engine_fixture.h"

namespace testsupport {

class ConveyorTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;

    void SetUp() override {
        GameplayEvents::ClearAll();
        engine::EngineConfig config;
        config.contentDir = FixturePath("conveyor");
        config.frameStep = kFrame;
        m_engine = std::make_unique<engine::Engine>(config);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Conveyor"));
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        settings = gm->GetLevelSettings();
        ASSERT_NE(settings, nullptr);
    }
    void TearDown() override {
        m_engine.reset();
        GameplayEvents::ClearAll();
    }

    // Builds an object tree from content JSON into the active scene and switches it on.
    engine::SceneObject* Build(const nlohmann::json& entry, int expectedProblems = 0) {
        engine::LoadContext ctx("test");
        auto root = engine::ContentLoader::BuildObject(entry, ctx);
        ctx.RunDeferred();
        EXPECT_EQ(ctx.errorCount(), expectedProblems) << entry.dump();
        if (!root) return nullptr;
        engine::SceneObject* raw = root.get();
        engine::Scene* scene = engine::World::Get().activeScene();
        root->SetSceneRecursive(scene);
        scene->roots().push_back(std::move(root));
        raw->RefreshActiveState();
        return raw;
    }

    void Frames(int n) { m_engine->RunFrames(n); }
    static void Press() { TBGameplay::TouchArea::SendInputEvent(TBGameplay::TouchArea::PressType::DOWN); }
    static void Release() { TBGameplay::TouchArea::SendInputEvent(TBGameplay::TouchArea::PressType::UP); }

    std::unique_ptr<engine::Engine> m_engine;
    GameManager* gm = nullptr;
    LevelSettingsSO* settings = nullptr;
};

}  // namespace testsupport
