#include "app/game_app.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/content/content_loader.h"
#include "platform/content/project_settings.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/stored_settings.h"

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int) { g_stopSignal = 1; }

}  // namespace

std::string GameApp::ContentDir() const {
    if (!m_options.contentDir.empty()) return m_options.contentDir;
    if (const char* env = std::getenv("BELTDROP_CONTENT_DIR"); env && *env) return env;
    return BELTDROP_DEFAULT_CONTENT_DIR;
}

int GameApp::Run() {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ContentDir() + "/project.json", ec)) {
        std::fprintf(stderr, "beltdrop: no content at %s (project.json is missing)\n", ContentDir().c_str());
        return 2;
    }
    if (m_options.checkContent) return CheckContent();
    return Play();
}

int GameApp::CheckContent() {
    engine::EngineConfig config;
    config.contentDir = ContentDir();
    engine::Engine eng(config);
    int problems = engine::ContentLoader::CheckAll(config.contentDir);
    if (problems == 0) std::printf("content: no problems\n");
    else std::printf("content: %d problem%s\n", problems, problems == 1 ? "" : "s");
    return problems == 0 ? 0 : 1;
}

int GameApp::Play() {
    if (m_options.quiet) engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    std::string dataDir = engine::DataFolder::Resolve(m_options.dataDir);
    engine::DataFolder::Set(dataDir);
    engine::StoredSettings::Open(dataDir);

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    int exitCode = 0;
    {
        engine::EngineConfig config;
        config.contentDir = ContentDir();
        config.frameStep = m_options.dt;
        config.seed = m_options.seed;
        config.headless = true;
        engine::Engine eng(config);
        const std::string& first = eng.project().firstScene;
        if (first.empty() || !engine::SceneManager::LoadSceneNow(first)) {
            engine::Log::Error("beltdrop: the first scene could not be loaded");
            exitCode = 1;
        } else {
            long long frames = m_options.frames.value_or(m_options.levels ? 0 : 600);
            bool pausedOnce = false;
            for (long long i = 0; (frames == 0 || i < frames) && !eng.quitRequested(); ++i) {
                if (g_stopSignal) {
                    eng.Quit();
                    break;
                }
                if (m_options.pauseAt && !pausedOnce && engine::Time::time() >= *m_options.pauseAt) {
                    pausedOnce = true;
                    eng.SetPaused(true);
                    eng.SetPaused(false);
                }
                eng.Step();
                if (frames == 0 && i > 1000000) break;  // a level run that never ends
            }
            eng.Quit();
        }
    }
    engine::StoredSettings::Save();
    engine::StoredSettings::Close();
    return exitCode;
}
