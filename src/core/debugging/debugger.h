#pragma once
// The core debug log: named systems, each switched off until enabled; lines go to
// "marble_log.txt" in the data folder as "epoch-ms :: SEVERITY :: SYSTEM :: message".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TBCore::Debugging {

class Debugger {
public:
    enum Severity { MESSAGE = 1, WARNING = 16, ERROR = 256 };

    static void Init(const std::vector<std::string>& systemNames);  // rotates the log files, every system off
    static void Log(std::string_view log, Severity severity = MESSAGE, int system = -1);  // -1: "DEFAULT"
    static void Warning(std::string_view log, int system = -1) { Log(log, WARNING, system); }
    static void Error(std::string_view log, int system = -1) { Log(log, ERROR, system); }

    static void SetSystemLogging(int system, bool on);    // -1: "DEFAULT"
    static bool IsSystemLogging(int system);
    static void SetLoggingLevel(int severityMask);         // MESSAGE | WARNING | ERROR by default
    static void IgnoreStackTrace(std::string_view trace);  // errors with this trace skip the console
    static const std::vector<std::string>& Messages(int system);  // kept in memory per system
    static std::string LogFilePath();
    static std::string PreviousLogFilePath();
    static void Shutdown();                                // closes the file (tests)
};

}  // namespace TBCore::Debugging
