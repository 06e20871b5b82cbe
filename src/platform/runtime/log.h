#pragma once
// The engine's console log: one line per message, info / warning / error.
// Control characters in a message are escaped ("\n", "\x1b"), so no text can break or forge a line.
// A warning or error the console already showed is not shown again; its repeats are counted and
// ReportRepeats() prints "<message> (and 4 more times)" once for each (the program calls it at its end).
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Where printed lines go: one call per line, without its line end.
using LogSink = std::function<void(LogLevel level, std::string_view text)>;

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);     // development message
    static void Warning(std::string_view text);  // something odd, execution goes on
    static void Error(std::string_view text);    // something failed, the caller gives up
    static void Write(LogLevel level, std::string_view text);

    template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) { Info(std::string_view(fmt::format(f, std::forward<A>(a)...))); }
    template <class... A> static void Warning(fmt::format_string<A...> f, A&&... a) { Warning(std::string_view(fmt::format(f, std::forward<A>(a)...))); }
    template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) { Error(std::string_view(fmt::format(f, std::forward<A>(a)...))); }

    static std::string Escape(std::string_view text);  // control characters as \n, \r, \t or \xHH
    static void ReportRepeats();                       // one line per repeated warning or error since the last call
    static void SetConsoleLevel(LogLevel lowest);  // lines below this level are not printed (default Info)
    static void SetConsoleEnabled(bool enabled);   // printing to standard error on or off (default on)
    static void SetConsoleSink(LogSink sink);      // printed lines go there instead (empty: standard error as "level: text")
};

// In-memory sink: while one exists, every line is also kept here (tests read it). Captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return m_lines; }
    int Count(LogLevel level) const;                                     // lines of this level
    int CountContaining(LogLevel level, std::string_view needle) const;  // lines of this level holding needle
    bool Contains(std::string_view needle) const;                        // any line holding needle
    void Clear() { m_lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> m_lines;
    LogCapture* m_previous = nullptr;
};

}  // namespace engine
