#include "gameplay_kit/utils/math_helper.h"

float MathHelper::MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax) {
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

float MathHelper::MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax) {
    float mapped = MapFloatUnclamped(value, inMin, inMax, outMin, outMax);
    // outMin first: with outMin > outMax every value below outMin becomes outMin.
    if (mapped < outMin) return outMin;
    if (mapped > outMax) return outMax;
    return mapped;
}

std::int64_t MathHelper::LongPower(std::int64_t A, std::uint64_t n) {
    // Squaring gives the same wrapped product as n multiplications, in 64 steps at most; unsigned
    // arithmetic wraps where signed overflow would be undefined.
    std::uint64_t base = static_cast<std::uint64_t>(A), result = 1;
    while (n > 0) {
        if (n & 1) result *= base;
        base *= base;
        n >>= 1;
    }
    return static_cast<std::int64_t>(result);
}
