#include "platform/storage/data_folder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include "platform/runtime/detail/data_path_source.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {

const bool s_dataPathInstalled = InstallDataPathSource(&DataFolder::Path);  // Application::persistentDataPath

namespace fs = std::filesystem;

std::mutex g_mutex;
std::optional<std::string> g_path;
int g_lockFd = -1;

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
    if (ec) Log::Error("DataFolder: cannot create {} ({}); settings and logs are kept in memory only", dir, ec.message());
    return dir;
}

bool DataFolder::Usable(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool DataFolder::Lock(const std::string& path) {
    Unlock();
    const std::string file = (fs::path(path) / "beltdrop.lock").string();
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("DataFolder: cannot lock {} ({}); another program on it could overwrite what this one saves", path, std::strerror(errno));
        return false;
    }
    int rc = ::flock(fd, LOCK_EX | LOCK_NB);
    if (rc != 0 && errno == EWOULDBLOCK) {
        // Waiting keeps every program's counts: each reads what the one before it saved.
        Log::Warning("DataFolder: another program uses {}; waiting until it ends", path);
        while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
    }
    if (rc != 0) {
        Log::Error("DataFolder: cannot lock {} ({}); another program on it could overwrite what this one saves", path, std::strerror(errno));
        ::close(fd);
        return false;
    }
    std::lock_guard lock(g_mutex);
    g_lockFd = fd;
    return true;
}

void DataFolder::Unlock() {
    std::lock_guard lock(g_mutex);
    if (g_lockFd < 0) return;
    ::close(g_lockFd);  // closing the only descriptor releases the lock
    g_lockFd = -1;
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
