/*
 * Turns each message into one escaped line, adds it to the active captures, then decides whether
 * the console shows it. Info lines that pass the level check print each time, while a remembered
 * warning or error only raises a count that ReportRepeats later prints and resets. Printing
 * happens after the mutex is released.
 */
#include "platform/runtime/log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <utility>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;
LogLevel g_consoleLevel = LogLevel::Info;
bool g_consoleEnabled = true;
LogSink g_sink;

// Warnings and errors shown on the console, with how often each came again since. Bounded: past the
// limit new messages are shown without being remembered.
constexpr size_t kMaxRemembered = 4096;
std::mutex g_mutex;
// The value counts repeats since the last report, so a message shown once has 0.
std::map<std::pair<LogLevel, std::string>, long long> g_shown;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "";
}

// Called without the lock held: a sink may log in turn.
void Print(LogLevel level, const std::string& text) {
    if (g_sink) g_sink(level, text);
    else std::fprintf(stderr, "%s: %s\n", Prefix(level), text.c_str());
}
}  // namespace

std::string Log::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, so bytes from 0x80 up, as in UTF-8 text, compare as large values and pass
        // unchanged instead of being taken for control characters.
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7f) {
            out += ch;
            continue;
        }
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += fmt::format("\\x{:02x}", c);
        }
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view raw) {
    const std::string text = Escape(raw);
    {
        std::lock_guard lock(g_mutex);
        // Runs before the console checks, so captures fill even when printing is off. Nested
        // captures each get the line, innermost first.
        for (LogCapture* c = g_capture; c; c = c->m_previous) c->m_lines.push_back({level, text});  // every line, repeats too
        // Lines filtered out here are not remembered, so the first one to pass later is still
        // printed.
        if (!g_consoleEnabled || level < g_consoleLevel) return;
        if (level != LogLevel::Info) {
            auto key = std::make_pair(level, text);
            if (auto it = g_shown.find(key); it != g_shown.end()) {
                ++it->second;
                return;
            }
            // Once the table is full, a new message prints each time it comes, while those already
            // in it stay counted.
            if (g_shown.size() < kMaxRemembered) g_shown.emplace(std::move(key), 0);
        }
    }
    Print(level, text);
}

void Log::ReportRepeats() {
    std::vector<std::pair<LogLevel, std::string>> lines;
    {
        // Lines are gathered under the lock and printed after it: a sink that logs would otherwise
        // lock this non-recursive mutex a second time.
        std::lock_guard lock(g_mutex);
        for (auto& [key, repeats] : g_shown) {
            if (repeats == 0) continue;
            lines.emplace_back(key.first, fmt::format("{} (and {} more time{})", key.second, repeats, repeats == 1 ? "" : "s"));
            // The entry stays in the map, so the message remains hidden and only its count starts
            // over.
            repeats = 0;
        }
    }
    for (const auto& [level, text] : lines) Print(level, text);
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::SetConsoleLevel(LogLevel lowest) { g_consoleLevel = lowest; }
void Log::SetConsoleEnabled(bool enabled) { g_consoleEnabled = enabled; }
void Log::SetConsoleSink(LogSink sink) { g_sink = std::move(sink); }

// Captures form a stack through m_previous, so they must end in reverse order of creation, as
// nested scopes do.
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

// Searches the escaped text: to find a line break, look for a backslash followed by n.
bool LogCapture::Contains(std::string_view needle) const {
    for (const auto& l : m_lines)
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace engine
