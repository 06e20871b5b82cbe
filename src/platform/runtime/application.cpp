/*
 * Holds the frame rate cap, focus flag and data folder source in globals that belong to no engine,
 * so they can be set before one runs and keep their values after it ends. Play state and quitting
 * go through EngineHub instead.
 */
#include "platform/runtime/application.h"

#include "platform/runtime/detail/data_path_source.h"
#include "platform/runtime/engine_hub.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {
int g_targetFrameRate = -1;
bool g_focused = true;
DataPathSource g_dataPath = nullptr;  // constant-initialised: safe to set from any static initialiser
}  // namespace

bool InstallDataPathSource(DataPathSource source) {
    g_dataPath = source;
    return true;
}

int Application::targetFrameRate() { return g_targetFrameRate; }
void Application::setTargetFrameRate(int fps) { g_targetFrameRate = fps; }
bool Application::isPlaying() { return EngineHub::Exists(); }
bool Application::isFocused() { return g_focused; }
void Application::setFocused(bool focused) { g_focused = focused; }

std::string Application::platform() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__linux__)
    return "Linux";
#else
    return "Desktop";
#endif
}

bool Application::isMobilePlatform() {
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
}

const std::string& Application::persistentDataPath() {
    // Gives the returned reference something lasting to point at: until a source is installed,
    // callers get this empty string.
    static const std::string none;
    return g_dataPath ? g_dataPath() : none;
}

void Application::Quit() {
    // EngineHub::Current() aborts the process when no engine runs, so this check must come first.
    if (!EngineHub::Exists()) {
        Log::Warning("Application: Quit called while no engine runs");
        return;
    }
    EngineHub::Current().Quit();
}

}  // namespace engine
