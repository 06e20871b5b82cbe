// Whole levels of the shipped content played headless by the autoplay player, as
// `beltdrop --headless --autoplay --levels 6 --seed 1` plays them: game seconds per wall second.
// And heap allocations per frame in steady state, counted by this binary's own operator new (the
// engine's recycled blocks, Bullet's among them, are drawn from it): on a level nobody touches, and
// on a level the autoplay plays.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "app/autoplay_player.h"
#include "app/level_reporter.h"
#include "game/gameplay_events.h"
#include "platform/engine/engine.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_manager.h"

namespace {

std::atomic<long long> g_allocations{0};

void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

std::string ContentDir() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "content").string();
}

// The game as the headless program runs it: its first scene, the level reporter watching.
struct Game {
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<LevelReporter> reporter;
    std::unique_ptr<AutoplayPlayer> player;

    bool Start(bool autoplay) {
        GameplayEvents::ClearAll();
        engine::EngineConfig config;
        config.contentDir = ContentDir();
        config.seed = 1;
        eng = std::make_unique<engine::Engine>(config);
        if (eng->project().firstScene.empty() || !engine::SceneManager::LoadSceneNow(eng->project().firstScene)) return false;
        reporter = std::make_unique<LevelReporter>(nullptr);
        reporter->Attach();
        if (autoplay) {
            player = std::make_unique<AutoplayPlayer>();
            player->Attach();
        }
        return true;
    }
    void Frame() {
        reporter->BeforeFrame();
        if (player) player->Update();
        eng->Step();
    }
    ~Game() {
        player.reset();
        reporter.reset();
        eng.reset();
        GameplayEvents::ClearAll();
    }
};

// Six levels from a fresh start, every repetition the same run.
void AutoplaySixLevels(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        if (!game->Start(true)) {
            state.SkipWithError("the first scene could not be loaded");
            return;
        }
        const double start = game->eng->clock().unscaledTime;
        state.ResumeTiming();
        const auto wallStart = std::chrono::steady_clock::now();
        while (game->reporter->levelEnds() < 6 && !game->eng->quitRequested() && game->eng->clock().unscaledTime - start < 3600) {
            game->Frame();
            ++frames;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        state.PauseTiming();
        gameSeconds += game->eng->clock().unscaledTime - start;
        game.reset();
        state.ResumeTiming();
    }
    state.counters["times_real_time"] = gameSeconds / wallSeconds;  // game seconds per wall second
    state.counters["us_per_frame"] = 1e6 * wallSeconds / static_cast<double>(frames);
}
BENCHMARK(AutoplaySixLevels)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// Heap allocations per frame after a warm-up: the first level untouched (argument 0) or played by
// the autoplay player (1). Untouched, the level's boxes pile up on the belt until the first one
// leaves it (about 11.4 s in); from then on one comes and one goes every 4.2 s, the steady state
// measured here. Played, the level ends after about 21 s: its window starts 3 s in.
void AllocationsPerFrame(benchmark::State& state) {
    const bool autoplay = state.range(0) != 0;
    Game game;
    if (!game.Start(autoplay)) {
        state.SkipWithError("the first scene could not be loaded");
        return;
    }
    const int warmUp = autoplay ? 180 : 900;  // frames
    for (int i = 0; i < warmUp; ++i) game.Frame();
    long long frames = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        game.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(AllocationsPerFrame)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
