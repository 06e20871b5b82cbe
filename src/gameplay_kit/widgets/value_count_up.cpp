/*
 * Computes single animation steps without keeping state; the calling widget stores the result and
 * sets the pace.
 */
#include "gameplay_kit/widgets/value_count_up.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gameplay_kit/economy/saturating.h"

namespace TBGameplay {

std::int64_t ValueCountUp::Step(std::int64_t shown, std::int64_t target, int speed) {
    const std::int64_t gap = Saturating::Subtract(target, shown);
    if (gap == 0) return shown;
    std::int64_t step = gap / std::max(speed, 1);  // toward zero; a speed below 1 closes the whole gap
    // Without a minimum of one unit, a gap of 3 at speed 4 would divide to 0 and the count would
    // never arrive.
    if (step == 0) step = gap > 0 ? 1 : -1;
    return Saturating::Add(shown, step);
}

float ValueCountUp::BarStep(float shown, float target, int speed, float stepValue) {
    if (Approximately(shown, target) || target - shown < stepValue) return target;  // also every fall
    float step = (target - shown) / static_cast<float>(std::max(speed, 1));
    if (step < stepValue) step = stepValue;
    return shown + step;
}

bool ValueCountUp::Approximately(float a, float b) {
    // The floor makes two zeros compare equal, since the relative tolerance is then 0 and the test
    // is strict.
    const float floor = std::numeric_limits<float>::denorm_min() * 8;
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), floor);
}

}  // namespace TBGameplay
