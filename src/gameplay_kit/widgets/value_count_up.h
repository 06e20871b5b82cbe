#pragma once
// ValueCountUp: the steps by which the value widgets move a shown value towards its target: a
// fraction of the remaining gap each step (fast at first, by one unit near the end), and for bars
// at least a minimum step, snapping when close.
#include <cstdint>

namespace TBGameplay {

class ValueCountUp {
public:
    static std::int64_t Step(std::int64_t shown, std::int64_t target, int speed);  // the next shown value
    static float BarStep(float shown, float target, int speed, float stepValue);   // the next shown fill
    static bool Approximately(float a, float b);  // within a millionth of the larger magnitude
};

}  // namespace TBGameplay
