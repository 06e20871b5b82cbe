#pragma once
// Sums and products of amounts that stop at the ends of the signed 64-bit range instead of
// overflowing (a wrapped balance would turn a fortune into a debt).
#include <cstdint>
#include <limits>

namespace TBGameplay::Saturating {

inline std::int64_t Add(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

inline std::int64_t Subtract(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

inline std::int64_t Multiply(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

// A float truncated toward zero; NaN gives 0, values beyond the range its nearest end.
inline std::int64_t TruncateToInt64(float value) {
    if (value != value) return 0;
    if (value >= 9.2233720368547758e18f) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2233720368547758e18f) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

inline std::int32_t TruncateToInt32(float value) {
    std::int64_t wide = TruncateToInt64(value);
    if (wide > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (wide < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(wide);
}

}  // namespace TBGameplay::Saturating
