// Frame cost of the window: 500 lit cubes, a line-free canvas with a bar, a fill and two labels,
// drawn by the GL backend into a 540 x 960 window (Mesa's software GL under Xvfb here).
// Run under an X server:  xvfb-run -a build/release/bench/render_bench --benchmark_min_time=0.2
// The median_ms counter is the median time of one whole engine frame (update, draw, present).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/render_system.h"
#include "platform/engine/engine.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_manager.h"

namespace {

std::string FixtureDir() {
    if (const char* env = std::getenv("BELTDROP_RENDER_FIXTURE"); env && *env) return env;
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures" / "render").string();
}

void Frames(benchmark::State& state, bool headless) {
    if (!headless && !std::getenv("DISPLAY")) {
        state.SkipWithError("needs an X server: run under xvfb-run -a");
        return;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::EngineConfig config;
    config.contentDir = FixtureDir();
    config.headless = headless;
    engine::Engine eng(config);
    if (!engine::SceneManager::LoadSceneNow("ManyCubes")) {
        state.SkipWithError("the ManyCubes fixture scene does not load");
        return;
    }
    eng.RunFrames(5);  // text textures and buffers are made in the first frames
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        eng.Step(1.0f / 60.0f);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    auto* render = engine::RenderSystem::Get();
    state.counters["meshes"] = render ? static_cast<double>(render->lastFrame().meshes.size()) : 0.0;
}

void BM_WindowFrame500Cubes(benchmark::State& state) { Frames(state, false); }
void BM_HeadlessFrame500Cubes(benchmark::State& state) { Frames(state, true); }

}  // namespace

BENCHMARK(BM_WindowFrame500Cubes)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_HeadlessFrame500Cubes)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_MAIN();
