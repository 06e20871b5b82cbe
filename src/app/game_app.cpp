#include "app/game_app.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/autoplay_player.h"
#include "app/kit_shop_shopper.h"
#include "app/level_reporter.h"
#include "app/scene_choice.h"
#include "game/game_manager.h"
#include "platform/content/content_file.h"
#include "platform/content/content_loader.h"
#include "platform/engine/engine.h"
#include "platform/front_end/window_loop.h"
#include "platform/front_end/window_system.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/debug_lines.h"
#include "platform/render/render_settings.h"
#include "platform/render/screenshot.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/stored_settings.h"

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;
constexpr double kMaxHeadlessGameSeconds = 3600.0;  // a --levels run stops after an hour of game time: a level never ended

void OnStopSignal(int) { g_stopSignal = 1; }

}  // namespace

std::string GameApp::ContentDir() const { return ResolveContentDir(m_options); }

int GameApp::Run() {
    if (!engine::ContentFile::Exists(ContentDir() + "/project.json")) {
        std::fprintf(stderr, "beltdrop: no content at %s (project.json is missing)\n", ContentDir().c_str());
        return 2;
    }
    if (m_options.checkContent) return CheckContent();
    if (!m_options.scene.empty()) {
        if (std::string error = SceneChoiceError(ContentDir(), m_options.scene); !error.empty()) {
            std::fprintf(stderr, "beltdrop: %s\n", error.c_str());
            return 2;
        }
    }
    return Play();
}

int GameApp::CheckContent() {
    engine::EngineConfig config;
    config.contentDir = ContentDir();
    engine::Engine eng(config);
    int problems = engine::ContentLoader::CheckAll(config.contentDir);
    engine::Log::ReportRepeats();
    if (problems == 0) std::printf("content: no problems\n");
    else std::printf("content: %d problem%s\n", problems, problems == 1 ? "" : "s");
    return problems == 0 ? 0 : 1;
}

int GameApp::Play() {
    if (m_options.quiet) engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    std::string dataDir = engine::DataFolder::Resolve(m_options.dataDir);
    engine::DataFolder::Set(dataDir);
    // A folder that cannot be made was reported once; the run keeps its settings in memory then.
    if (engine::DataFolder::Usable(dataDir)) {
        engine::DataFolder::Lock(dataDir);  // a second program on the folder waits for the first
        engine::StoredSettings::Open(dataDir);
    }

    // Our own handlers: a stop signal is the application's quit (SDL keeps its hands off them then).
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    // Output piped into a reader that has gone (`| head`) must not end the run before the store is written.
    std::signal(SIGPIPE, SIG_IGN);

    int exitCode = 0;
    {
        const bool windowed = !m_options.headless;
        if (windowed) {
            engine::WindowOptions window;
            window.width = m_options.windowWidth;
            window.height = m_options.windowHeight;
            if (m_options.glEs) window.glEs = *m_options.glEs;
            engine::WindowSystem::SetWindowOptions(window);
        }
        engine::EngineConfig config;
        config.contentDir = ContentDir();
        config.frameStep = m_options.dt;
        config.seed = m_options.seed;
        config.headless = !windowed;
        std::ofstream trace;  // outlives the engine that writes to it
        engine::Engine eng(config);
        engine::DebugLines::setEnabled(m_options.debugLines);
        engine::RenderSettings::setShadows(m_options.shadows);
        engine::RenderSettings::setAntiAliasing(m_options.msaa);
        if (!m_options.trace.empty()) trace.open(m_options.trace, std::ios::binary | std::ios::trunc);
        if (!m_options.trace.empty() && !trace) {
            std::fprintf(stderr, "beltdrop: --trace: cannot write %s\n", m_options.trace.c_str());
            exitCode = 2;
        } else if (windowed && !engine::WindowSystem::Get()) {
            std::fprintf(stderr, "beltdrop: no window could be opened; run with --headless\n");
            exitCode = 1;
        } else if (!m_options.script.empty() && !engine::InputSystem::Get()->AddScriptFile(m_options.script)) {
            exitCode = 2;  // the script's problem is already on standard error
        } else if (const std::string& first = m_options.scene.empty() ? eng.project().firstScene : m_options.scene;
                   first.empty() || !engine::SceneManager::LoadSceneNow(first)) {
            engine::Log::Error("beltdrop: the first scene could not be loaded");
            exitCode = 1;
        } else if (m_options.level && !StartAtLevel(*m_options.level)) {
            exitCode = 2;
        } else {
            if (trace.is_open()) engine::PhysicsWorld::Get()->setTrace(&trace);
            exitCode = RunFrames(eng, windowed);
        }
    }
    engine::StoredSettings::Save();
    engine::StoredSettings::Close();
    engine::DataFolder::Unlock();
    engine::Log::ReportRepeats();
    return exitCode;
}

// The game starts at level `level` (1-based) instead of the first; the start screen has not yet
// handed over, so the game screen shows that level from its first frame.
bool GameApp::StartAtLevel(int level) {
    GameManager* manager = GameManager::Instance();
    const int count = manager ? static_cast<int>(manager->levels().size()) : 0;
    if (level < 1 || level > count) {
        std::fprintf(stderr, "beltdrop: --level: %d is not a level of this scene (it has %d)\n", level, count);
        return false;
    }
    if (level > 1) manager->LoadLevel(level - 1);
    return true;
}

int GameApp::RunFrames(engine::Engine& eng, bool windowed) {
    LevelReporter reporter(stdout);
    reporter.Attach();
    std::unique_ptr<AutoplayPlayer> autoplay;
    std::unique_ptr<KitShopShopper> shopper;  // plays the kit's shop scene; idle elsewhere
    if (m_options.autoplay) {
        autoplay = std::make_unique<AutoplayPlayer>();
        autoplay->Attach();
        shopper = std::make_unique<KitShopShopper>();
    }

    // Headless runs end by themselves: after --frames, after --levels (or an hour of game time
    // without them), or after a default length.
    long long frames = m_options.frames.value_or(0);
    if (!windowed && frames == 0 && !m_options.levels) frames = 600;
    const bool timeCapped = !windowed && frames == 0;
    bool pausedOnce = false;
    long long ran = 0;
    auto beforeFrame = [&]() -> bool {
        if (g_stopSignal) return true;
        if (m_options.levels && reporter.levelEnds() >= *m_options.levels) return true;
        if (m_options.pauseAt && !pausedOnce && engine::Time::time() >= *m_options.pauseAt) {
            pausedOnce = true;
            // The pause's time stamp and the return must read one clock: a slow save at the pause
            // would otherwise add a second of real time to the time away.
            if (m_options.awaySeconds != 0) engine::Clock::SetForTests(engine::Clock::NowEpochMilliseconds());
            eng.SetPaused(true);   // as when the app goes to the background...
            if (m_options.awaySeconds != 0) engine::Clock::Advance(m_options.awaySeconds * 1000);  // (the clock stays frozen there)
            eng.SetPaused(false);  // ...and comes back
        }
        reporter.BeforeFrame();
        if (autoplay) autoplay->Update();
        if (shopper) shopper->Update();
        ++ran;
        return false;
    };
    bool capped = false;  // the run stopped at its frame or game-time cap
    if (windowed) {
        engine::WindowLoop::Run(eng, frames, beforeFrame, m_options.fixedStep ? m_options.dt : 0.0f);
    } else {
        // --dt-jitter: an uneven device, reproducible from the seed (its own generator, so the
        // game's random draws stay those of an even run; the mapping to a spread is our own, the
        // same on every standard library).
        std::mt19937 jitter(m_options.seed);
        auto spread = [&] { return m_options.dtJitter * (2.0f * static_cast<float>(jitter() >> 8) / 16777216.0f - 1.0f); };
        while (!eng.quitRequested()) {
            if (timeCapped ? eng.clock().unscaledTime >= kMaxHeadlessGameSeconds : ran >= frames) {
                capped = true;
                break;
            }
            if (beforeFrame()) break;
            eng.Step(m_options.dtJitter > 0.0f ? m_options.dt * (1.0f + spread()) : m_options.dt);
        }
    }
    if (windowed && !m_options.screenshot.empty() && !engine::WriteScreenshot(m_options.screenshot)) {
        std::fprintf(stderr, "beltdrop: could not write the screenshot %s\n", m_options.screenshot.c_str());
    }
    eng.Quit();  // quit hooks: the store is written
    if (!windowed || m_options.levels || m_options.autoplay) reporter.PrintSummary(ran);
    if (m_options.levels && reporter.levelEnds() < *m_options.levels && capped) {
        const double seconds = eng.clock().unscaledTime;
        if (timeCapped)
            std::fprintf(stderr, "beltdrop: --levels %d not reached: %d level ends in an hour of game time (%lld frames); a level never ended\n",
                         *m_options.levels, reporter.levelEnds(), ran);
        else
            std::fprintf(stderr, "beltdrop: --levels %d not reached: %d level ends when --frames %lld ran out (%.1f s of game time)\n",
                         *m_options.levels, reporter.levelEnds(), frames, seconds);
        return 1;
    }
    return 0;
}
