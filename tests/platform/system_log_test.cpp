// The phone's log sink: every printed line goes through SDL's log with its level's priority, one
// message per line, the text never taken as a format.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/log.h"
#include "platform/runtime/system_log.h"

using namespace engine;

namespace {

// Copies what SDL hands the callback, so the checks can run after the callback has returned.
struct Logged {
    int category;
    SDL_LogPriority priority;
    std::string message;
};

// Matches SDL's output callback signature. The userdata must be the vector given at registration,
// since the cast is unchecked.
void Keep(void* userdata, int category, SDL_LogPriority priority, const char* message) {
    static_cast<std::vector<Logged>*>(userdata)->push_back({category, priority, message});
}

TEST(SystemLogTest, LinesReachSdlsLogWithTheirPriority) {
    SDL_LogOutputFunction previous = nullptr;
    void* previousData = nullptr;
    // The earlier callback and its data are saved as a pair so both can be put back.
    SDL_LogGetOutputFunction(&previous, &previousData);
    std::vector<Logged> logged;
    SDL_LogSetOutputFunction(Keep, &logged);
    Log::SetConsoleSink(SystemLog::Write);

    Log::Info("loaded {} scenes", 2);
    // With no arguments supplied, the %s and %n would read missing ones if this text reached a
    // printf-style call as its format.
    Log::Warning("100% odd: %s %n");
    Log::Error("gave up");
    // Raising the level drops the next warning, which is why three entries are expected and not
    // four.
    Log::SetConsoleLevel(LogLevel::Error);
    Log::Warning("not printed");
    Log::SetConsoleLevel(LogLevel::Info);

    // Both hooks are undone before the first ASSERT, because a failed ASSERT returns at once and
    // would leave SDL holding a pointer to the dead local vector.
    Log::SetConsoleSink({});
    SDL_LogSetOutputFunction(previous, previousData);
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0].priority, SDL_LOG_PRIORITY_INFO);
    EXPECT_EQ(logged[0].message, "loaded 2 scenes");
    EXPECT_EQ(logged[1].priority, SDL_LOG_PRIORITY_WARN);
    EXPECT_EQ(logged[1].message, "100% odd: %s %n");
    EXPECT_EQ(logged[2].priority, SDL_LOG_PRIORITY_ERROR);
    EXPECT_EQ(logged[2].message, "gave up");
    for (const Logged& l : logged) EXPECT_EQ(l.category, SDL_LOG_CATEGORY_APPLICATION);
}

}  // namespace
