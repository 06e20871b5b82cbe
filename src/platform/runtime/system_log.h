#pragma once
// SystemLog: a console sink for Log that writes through SDL's log calls, one message per line with
// its priority: on a phone they reach the system log (logcat: info, warn, error), on a desktop
// standard error. The phone build installs it at start:
//   Log::SetConsoleSink(SystemLog::Write);
#include <string_view>

#include "platform/runtime/log.h"

namespace engine {

class SystemLog {
public:
    static void Write(LogLevel level, std::string_view text);  // the application category, the level's priority
};

}  // namespace engine
