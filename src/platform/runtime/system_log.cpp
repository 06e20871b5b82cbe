#include "platform/runtime/system_log.h"

#include <SDL.h>

#include <string>

namespace engine {

void SystemLog::Write(LogLevel level, std::string_view text) {
    const SDL_LogPriority priority = level == LogLevel::Error     ? SDL_LOG_PRIORITY_ERROR
                                     : level == LogLevel::Warning ? SDL_LOG_PRIORITY_WARN
                                                                  : SDL_LOG_PRIORITY_INFO;
    // The text is passed as an argument, never as the format: a '%' in a message stays a '%'.
    const std::string line(text);
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%s", line.c_str());
}

}  // namespace engine
