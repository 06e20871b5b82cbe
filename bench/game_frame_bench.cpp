// One whole game frame (behaviours, routines, physics with its contacts) of a level of the shipped
// content while the toy belt drives, with 50, 300 and 1,000 items riding the belts. Beyond 300 the
// toy belt grows at its back so that the lanes keep the density of 300: the cost per item compares.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "game/conveyor/conveyer_belt_item.h"
#include "game/conveyor/toy_conveyer_belt.h"
#include "game/game_manager.h"
#include "game/gameplay_events.h"
#include "platform/content/instantiate.h"
#include "platform/content/resources.h"
#include "platform/engine/engine.h"
#include "platform/input/input_driver.h"
#include "platform/input/screen.h"
#include "platform/physics/box_collider.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_manager.h"

namespace {

std::string ContentDir() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "content").string();
}

constexpr int kDenseItems = 300;  // items that fill the lanes of the level's own belt

// Level02 with `items` toys laid in three lanes on the back part of its toy belt (far enough from the
// end that none drops during the run), the boxes of the level on the box belt, the touch held.
// More than kDenseItems lengthen the belt (its surface and its volume) backwards and the lanes with it.
std::unique_ptr<engine::Engine> StartLevel(int items) {
    GameplayEvents::ClearAll();
    engine::EngineConfig config;
    config.contentDir = ContentDir();
    auto eng = std::make_unique<engine::Engine>(config);
    if (!engine::SceneManager::LoadSceneNow("Main")) return nullptr;
    eng->RunFrames(2);
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->levels().size() < 2) return nullptr;
    LevelSettingsSO* level = gm->levels()[1].get();
    level->numItemsToSpawn = 1;  // the spawner lays one toy (a level without any ends at once); the toys below join it
    gm->LoadLevel(1);
    eng->RunFrames(2);
    level->numItemsToSpawn = 100000;  // the counter never ends the level

    auto* belt = engine::FindObjectOfType<ToyConveyerBelt>();
    engine::BoxCollider* volume = nullptr;
    for (auto* c : belt->GetComponents<engine::BoxCollider>())
        if (c->isTrigger()) volume = c;
    engine::Bounds b = volume->bounds();
    const float denseLength = b.size().z - 16.5f;
    if (items > kDenseItems) {  // the belt's z runs along its length in this level
        const float extra = denseLength * (static_cast<float>(items) / kDenseItems - 1.0f);
        for (auto* c : belt->GetComponents<engine::BoxCollider>()) {
            c->setSize(c->size() + glm::vec3(0, 0, extra));
            c->setCenter(c->center() - glm::vec3(0, 0, 0.5f * extra));
        }
        eng->RunFrames(1);
        b = volume->bounds();
    }
    const char* toys[] = {"Prefabs/Items/ToyBlock", "Prefabs/Items/ToyBall", "Prefabs/Items/ToyDuck", "Prefabs/Items/ToyCar"};
    float back = b.min().z + 0.5f, front = b.max().z - 16.0f;
    int perLane = (items + 2) / 3;
    for (int i = 0; i < items; ++i) {
        int lane = i % 3, row = i / 3;
        float z = back + (front - back) * static_cast<float>(row) / static_cast<float>(std::max(1, perLane - 1));
        glm::vec3 p(-0.5f + 0.5f * lane, b.min().y + 0.11f, z);
        engine::Instantiate(engine::Resources::Load(toys[i % 4]), p, glm::quat(1, 0, 0, 0), gm->dropItemsParent.get());
    }
    engine::InputDriver::Press({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f});
    eng->RunFrames(30);  // the belt up to speed, every toy carried
    return eng;
}

void GameFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    std::unique_ptr<engine::Engine> eng = StartLevel(static_cast<int>(state.range(0)));
    if (!eng) {
        state.SkipWithError("the level could not be started");
        return;
    }
    for (auto _ : state) eng->Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    int carried = 0;
    for (auto* item : engine::FindObjectsOfType<ConveyerBeltItem>()) carried += item->canMove();
    state.counters["carried"] = carried;  // toys on the toy belt and boxes on the box belt at the end
    eng.reset();
    GameplayEvents::ClearAll();
}
// A fixed number of frames per run (5 s of game time) keeps every toy on the belt; the runs give the median.
BENCHMARK(GameFrame)->Arg(50)->Arg(300)->Arg(1000)->Iterations(300)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
