#pragma once
// MathHelper: linear mapping between ranges and whole powers of 64-bit integers.
#include <cstdint>

class MathHelper {
public:
    static float MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax);  // value on [inMin, inMax] to [outMin, outMax]
    static float MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax);    // the same, then held to outMin .. outMax
    static std::int64_t LongPower(std::int64_t A, std::uint64_t n);  // A to the n, wrapping around like 64-bit multiplication; n = 0 gives 1
};
