// Loads arbitrary text as one content file through the loader the content check uses, inside a
// copy of the game's content (linked, not copied), so references to real templates and assets
// resolve. The text's own form chooses what it is loaded as: with an "objects" member a scene,
// with a "type" member a data asset, anything else a template. Nothing may crash, hang or grow
// without bound; problems are only counted.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/content_loader.h"
#include "platform/content/resources.h"
#include "platform/engine/engine.h"
#include "platform/runtime/log.h"

namespace fs = std::filesystem;

namespace {

fs::path g_dir;
std::unique_ptr<engine::Engine> g_engine;

// A content folder whose every entry links to the real one, with room for the input beside them.
void MakeContent() {
    const fs::path real = BELTDROP_CONTENT_DIR;
    g_dir = fs::temp_directory_path() / ("beltdrop-fuzz-content-" + std::to_string(getpid()));
    fs::remove_all(g_dir);
    fs::create_directories(g_dir);
    fs::create_symlink(real / "project.json", g_dir / "project.json");
    for (const char* folder : {"scenes", "resources", "assets"}) {
        fs::create_directories(g_dir / folder);
        for (const auto& e : fs::directory_iterator(real / folder)) fs::create_symlink(e.path(), g_dir / folder / e.path().filename());
    }
    if (fs::exists(real / "media")) fs::create_symlink(real / "media", g_dir / "media");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakeContent();
    std::atexit([] {
        g_engine.reset();
        fs::remove_all(g_dir);
    });
    engine::Log::SetConsoleEnabled(false);
    engine::EngineConfig config;
    config.contentDir = g_dir.string();
    config.headless = true;
    g_engine = std::make_unique<engine::Engine>(config);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool scene = text.find("\"objects\"") != std::string_view::npos;
    const bool asset = !scene && text.find("\"type\"") != std::string_view::npos && text.find("\"components\"") == std::string_view::npos;
    const fs::path file = g_dir / (scene ? "scenes" : asset ? "assets" : "resources") / "FuzzInput.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));

    engine::LogCapture capture;
    if (scene) {
        engine::ContentLoader::CheckSceneFile(file.string());
    } else if (asset) {
        engine::Resources::LoadAsset("FuzzInput");
        engine::Resources::ForgetAsset("FuzzInput");
    } else {
        engine::Resources::Load("FuzzInput");
        engine::Resources::Forget("FuzzInput");
    }
    return 0;
}
