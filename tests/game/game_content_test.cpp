#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/drop_items/drop_item.h"
#include "game/game_manager.h"
#include "game/screens/game_screen.h"
#include "platform/animation/animator.h"
#include "platform/content/resources.h"
#include "platform/physics/collider.h"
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

// The diorama file of a level, as the designer wrote it.
nlohmann::json DioramaFile(const std::string& level) {
    std::ifstream in(testsupport::ContentPath() + "/resources/Dioramas/" + level + ".json");
    return nlohmann::json::parse(in);
}

// Every component of the given type in a content file's object tree.
std::vector<nlohmann::json> ComponentsOfType(const nlohmann::json& object, const std::string& type) {
    std::vector<nlohmann::json> found;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == type) found.push_back(c);
        for (const auto& child : o.value("children", nlohmann::json::array())) walk(child);
    };
    walk(object);
    return found;
}

// The objects of a template that the level counts: tagged "DropItem" and carrying a DropItem.
std::vector<engine::SceneObject*> CountedParts(engine::SceneObject* root) {
    std::vector<engine::SceneObject*> parts;
    std::function<void(engine::SceneObject*)> walk = [&](engine::SceneObject* o) {
        if (o->CompareTag(DropItem::DROP_ITEM_TAG) && o->GetComponent<DropItem>()) parts.push_back(o);
        for (const auto& child : o->children()) walk(child.get());
    };
    walk(root);
    return parts;
}

// The game's own first scene and screens, played through one level end by hand.
class GameContentTest : public testsupport::EngineTest {
protected:
    void SetUp() override { StartEngine(testsupport::ContentPath()); }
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
        // A ball level is played by opening the gate: its hint says so.
        const bool ballLevel = !ComponentsOfType(DioramaFile(gm->levels()[i]->levelName()), "BallSpawner").empty();
        EXPECT_EQ(gm->levels()[i]->FTUEName, ballLevel ? "FTUE_Gate" : "FTUE_Base") << i;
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

// A level ends when its counter has seen numItemsToSpawn distinct items, shows "0/numItemsToSpawn"
// and fills its bar by score / numItemsToSpawn; its spawners lay numItemsToSpawn spawns. All of it
// means the same items only when every spawn is one counted item that a box counts once (one
// collider), and nothing counted stands in the diorama itself.
TEST_F(GameContentTest, EveryLevelsNumbersMeanTheSameItems) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    for (const auto& settings : gm->levels()) {
        const std::string level = settings->levelName();
        SCOPED_TRACE(level);
        const nlohmann::json file = DioramaFile(level);
        std::vector<std::string> spawned;  // template paths of what the spawners lay
        for (const auto& toys : ComponentsOfType(file, "ToySpawner"))
            for (const auto& path : toys.value("m_toyPrefabs", nlohmann::json::array())) spawned.push_back(path.get<std::string>());
        for (const auto& balls : ComponentsOfType(file, "BallSpawner")) spawned.push_back(balls.value("m_spawnObject", ""));
        ASSERT_FALSE(spawned.empty());
        for (const std::string& path : spawned) {
            SCOPED_TRACE(path);
            ASSERT_EQ(path.rfind("res:", 0), 0u);
            engine::SceneObject* item = engine::Resources::Load(path.substr(4));
            ASSERT_NE(item, nullptr);
            const std::vector<engine::SceneObject*> parts = CountedParts(item);
            ASSERT_EQ(parts.size(), 1u) << "each spawn must count as one dropped item";
            EXPECT_EQ(parts[0]->GetComponents<engine::Collider>().size(), 1u) << "a box counts an item once per collider";
        }
        engine::SceneObject* diorama = engine::Resources::Load("Dioramas/" + level);
        ASSERT_NE(diorama, nullptr);
        EXPECT_TRUE(CountedParts(diorama).empty()) << "an item placed in the diorama would be counted as well";
    }
}

}  // namespace
