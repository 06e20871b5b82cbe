#pragma once
// The device's UTC clock (time since 1970-01-01), which tests can freeze and move.
#include <cstdint>

namespace engine {

class Clock {
public:
    static std::int64_t NowEpochMilliseconds();    // UTC milliseconds since the epoch (the frozen time while frozen)
    static std::int64_t NowEpochSeconds();         // whole seconds since the epoch (rounded down)
    static void SetForTests(std::int64_t epochMs);  // freezes the clock at that time
    static void Advance(std::int64_t ms);           // moves the frozen time (freezes at now + ms when running)
    static void UseSystemTime();                    // back to the system clock
    static bool IsFrozen();                         // true between SetForTests/Advance and UseSystemTime
};

}  // namespace engine
