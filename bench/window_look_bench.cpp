// Frame cost of the game's window look: the first scene on level 6 (its items riding the belts),
// drawn into a 540 x 960 window with and without shadows and multisampling (Mesa's software GL
// under Xvfb here).
// Run under an X server:  xvfb-run -a build/release/bench/window_look_bench --benchmark_min_time=0.2
// The median_ms counter is the median time of one whole engine frame (update, draw, present).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/game_manager.h"
#include "game/gameplay_events.h"
#include "platform/front_end/window_system.h"
#include "platform/render/render_settings.h"
#include "platform/engine/engine.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_manager.h"

namespace {

std::string ContentDir() { return (std::filesystem::path(__FILE__).parent_path().parent_path() / "content").string(); }

// range(0): shadows on (1) or off (0); range(1): multisampling samples.
void BM_Level06WindowFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs an X server: run under xvfb-run -a");
        return;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::RenderSettings::Reset();
    engine::RenderSettings::setShadows(state.range(0) != 0);
    engine::RenderSettings::setAntiAliasing(static_cast<int>(state.range(1)));
    engine::WindowOptions window;
    window.width = 540;
    window.height = 960;
    window.vsync = false;
    engine::WindowSystem::SetWindowOptions(window);
    GameplayEvents::ClearAll();
    engine::EngineConfig config;
    config.contentDir = ContentDir();
    config.headless = false;
    engine::Engine eng(config);
    if (!engine::SceneManager::LoadSceneNow("Main")) {
        state.SkipWithError("the first scene does not load");
        return;
    }
    eng.RunFrames(3);
    GameManager::Instance()->LoadLevel(5);
    eng.RunFrames(120);  // the level's items are out on the belts
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        eng.Step(1.0f / 60.0f);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    engine::WindowSystem::SetWindowOptions(engine::WindowOptions{});
    engine::RenderSettings::Reset();
    GameplayEvents::ClearAll();
}

}  // namespace

BENCHMARK(BM_Level06WindowFrame)->Args({1, 4})->Args({1, 0})->Args({0, 4})->Args({0, 0})->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_MAIN();
