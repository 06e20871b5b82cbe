/*
 * Sends a logged message to three places with separate filters: the file needs the severity in the
 * level mask and the system switched on, the in-memory list takes everything, and the engine's log
 * takes warnings, errors not ignored, and plain messages of switched-on systems. All calls share
 * one static State made on first use, so logging works before Init, but the file is opened only by
 * Init, which also sets the old log aside and switches the systems off.
 */
#include "core/debugging/debugger.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unordered_set>

#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"
#include "platform/storage/data_folder.h"

namespace fs = std::filesystem;

namespace TBCore::Debugging {
namespace {

struct System {
    std::string name;
    bool logging = false;
    std::vector<std::string> messages;
};

struct State {
    std::vector<System> systems;  // index 0 is "DEFAULT", system i is at i + 1
    int levelMask = Debugger::MESSAGE | Debugger::WARNING | Debugger::ERROR;
    std::unordered_set<std::string> ignoredTraces;
    std::ofstream file;
    std::string path;
};

State& S() {
    static State state;
    // Keeps index 0 filled even before Init, which Log relies on when it falls back to systems[0].
    if (state.systems.empty()) state.systems.push_back({"DEFAULT", false, {}});
    return state;
}

System* Find(int system) {
    State& s = S();
    // Shifts by one for "DEFAULT": -1 gives 0, and AUDIO, value 9, gives 10. Below -1 the cast
    // would wrap to a huge index, hence the separate sign test.
    size_t index = static_cast<size_t>(system + 1);
    return system >= -1 && index < s.systems.size() ? &s.systems[index] : nullptr;
}

const char* SeverityName(Debugger::Severity severity) {
    switch (severity) {
        case Debugger::MESSAGE: return "MESSAGE";
        case Debugger::WARNING: return "WARNING";
        case Debugger::ERROR: return "ERROR";
    }
    return "MESSAGE";
}

}  // namespace

std::string Debugger::LogFilePath() { return engine::DataFolder::Path() + "/marble_log.txt"; }
std::string Debugger::PreviousLogFilePath() { return engine::DataFolder::Path() + "/previous_marble_log.txt"; }

void Debugger::Init(const std::vector<std::string>& systemNames) {
    State& s = S();
    // Rebuilding the list drops the stored messages, so references from Messages() do not outlive
    // an Init.
    s.systems.clear();
    s.systems.push_back({"DEFAULT", false, {}});
    for (const auto& n : systemNames) s.systems.push_back({n, false, {}});
    s.levelMask = MESSAGE | WARNING | ERROR;
    // Closed before the rename, so that a second Init does not keep writing to the file it moves
    // away.
    if (s.file.is_open()) s.file.close();
    s.path = LogFilePath();
    std::error_code ec;
    if (fs::exists(s.path, ec)) {
        fs::remove(PreviousLogFilePath(), ec);
        // The rename overwrites ec, so the warning below speaks of the rename alone, not of a
        // failed removal.
        fs::rename(s.path, PreviousLogFilePath(), ec);
        if (ec) engine::Log::Warning("Debugger: could not keep the previous log: {}", ec.message());
    }
    // Append mode: if the rename failed, the new lines follow the old log instead of erasing it.
    s.file.open(s.path, std::ios::app);
    // A data folder that cannot be made was reported already: one cause, one line.
    if (!s.file && engine::DataFolder::Usable(engine::DataFolder::Path())) engine::Log::Warning("Debugger: cannot write {}", s.path);
}

void Debugger::Shutdown() {
    State& s = S();
    if (s.file.is_open()) s.file.close();
}

void Debugger::Log(std::string_view log, Severity severity, int system) {
    State& s = S();
    System* sys = Find(system);
    if (!sys) sys = &s.systems[0];
    if ((s.levelMask & severity) && sys->logging && s.file.is_open()) {
        s.file << engine::Clock::NowEpochMilliseconds() << " :: " << SeverityName(severity) << " :: " << sys->name << " :: " << log
               << '\n';
        // Flushed per line so that the last lines are out of the stream's buffer if the process
        // dies.
        s.file.flush();
    }
    sys->messages.emplace_back(log);
    std::string line = sys->name + " :: " + std::string(log);
    if (severity == WARNING) engine::Log::Warning(line);
    else if (severity == ERROR) {
        // Matches the whole message text, without the system prefix; ignored errors still reach
        // the file and the memory list.
        if (!s.ignoredTraces.count(std::string(log))) engine::Log::Error(line);
    } else if (sys->logging) engine::Log::Info(line);
}

void Debugger::SetSystemLogging(int system, bool on) {
    if (System* sys = Find(system)) sys->logging = on;
}

bool Debugger::IsSystemLogging(int system) {
    System* sys = Find(system);
    return sys && sys->logging;
}

void Debugger::SetLoggingLevel(int severityMask) { S().levelMask = severityMask; }
void Debugger::IgnoreStackTrace(std::string_view trace) { S().ignoredTraces.insert(std::string(trace)); }

const std::vector<std::string>& Debugger::Messages(int system) {
    static const std::vector<std::string> none;
    System* sys = Find(system);
    return sys ? sys->messages : none;
}

}  // namespace TBCore::Debugging
