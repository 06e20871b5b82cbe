#include "platform/runtime/log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;
LogLevel g_consoleLevel = LogLevel::Info;
bool g_consoleEnabled = true;
LogSink g_sink;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    for (LogCapture* c = g_capture; c; c = c->m_previous) c->m_lines.push_back({level, std::string(text)});
    if (g_consoleEnabled && level >= g_consoleLevel) {
        if (g_sink) g_sink(level, text);
        else std::fprintf(stderr, "%s: %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::SetConsoleLevel(LogLevel lowest) { g_consoleLevel = lowest; }
void Log::SetConsoleEnabled(bool enabled) { g_consoleEnabled = enabled; }
void Log::SetConsoleSink(LogSink sink) { g_sink = std::move(sink); }

LogCapture::LogCapture() : m_previous(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = m_previous; }

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& l : m_lines) n += l.level == level;
    return n;
}

int LogCapture::CountContaining(LogLevel level, std::string_view needle) const {
    int n = 0;
    for (const auto& l : m_lines) n += l.level == level && l.text.find(needle) != std::string::npos;
    return n;
}

bool LogCapture::Contains(std::string_view needle) const {
    for (const auto& l : m_lines)
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace engine
