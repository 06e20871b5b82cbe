/*
 * Answers time queries from the system clock or from a stored value; one flag, shared by the
 * readers and the setters, picks which.
 */
#include "platform/runtime/clock.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace {

std::atomic<bool> g_frozen{false};
std::atomic<std::int64_t> g_frozenMs{0};

std::int64_t SystemMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::int64_t Clock::NowEpochMilliseconds() { return g_frozen.load() ? g_frozenMs.load() : SystemMs(); }

// -1 ms gives -((1 + 999) / 1000) = -1, where plain division would give 0.
std::int64_t Clock::NowEpochSeconds() {
    std::int64_t ms = NowEpochMilliseconds();
    // Floor, so that a time just before the epoch is second -1, not 0.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void Clock::SetForTests(std::int64_t epochMs) {
    // Stored before the flag is set, so a reader that sees the flag also finds this time.
    g_frozenMs.store(epochMs);
    g_frozen.store(true);
}

void Clock::Advance(std::int64_t ms) {
    if (!g_frozen.load()) {
        SetForTests(SystemMs() + ms);
        return;
    }
    g_frozenMs.fetch_add(ms);
}

void Clock::UseSystemTime() { g_frozen.store(false); }

bool Clock::IsFrozen() { return g_frozen.load(); }

}  // namespace engine
