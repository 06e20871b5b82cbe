#include "platform/storage/data_folder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include "platform/runtime/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::mutex g_mutex;
std::optional<std::string> g_path;

// An unset and an empty variable mean the same: not configured.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string Choose(const std::string& commandLineDir) {
    if (!commandLineDir.empty()) return commandLineDir;
    if (std::string dir = Env("BELTDROP_DATA_DIR"); !dir.empty()) return dir;
    // XDG asks to ignore a relative XDG_DATA_HOME.
    const std::string xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "beltdrop").string();
    // No XDG folder: the system's preferences folder for the application, as SDL knows it (on a
    // desktop $HOME/.local/share/beltdrop, on a phone the application's internal storage). SDL
    // would take a relative XDG_DATA_HOME, so that case goes straight to HOME.
    const std::string home = Env("HOME");
    char* pref = xdg.empty() ? SDL_GetPrefPath("", "beltdrop") : nullptr;
    if (pref) {
        std::string dir = pref;
        SDL_free(pref);
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        return dir;
    }
    if (!home.empty()) return (fs::path(home) / ".local" / "share" / "beltdrop").string();
    Log::Warning("DataFolder: neither BELTDROP_DATA_DIR, XDG_DATA_HOME nor a preferences folder is there; using ./beltdrop-data");
    return "beltdrop-data";
}

}  // namespace

std::string DataFolder::Resolve(const std::string& commandLineDir) {
    std::string dir = Choose(commandLineDir);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Error("DataFolder: cannot create {} ({})", dir, ec.message());
    return dir;
}

const std::string& DataFolder::Path() {
    std::lock_guard lock(g_mutex);
    if (!g_path) g_path = Resolve("");
    return *g_path;
}

void DataFolder::Set(const std::string& path) {
    std::lock_guard lock(g_mutex);
    g_path = path;
}

}  // namespace engine
