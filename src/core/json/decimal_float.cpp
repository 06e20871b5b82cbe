#include "core/json/decimal_float.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace TBCore::Utils {
namespace {

// Significant digits kept: far more than a float's rounding can depend on. Digits dropped beyond
// them leave one sticky '1' so that a value just above a halfway point is not taken for a tie.
constexpr std::size_t MAX_DIGITS = 800;

// Unsigned integer of any size: 32-bit limbs, least significant first, no leading zero limb.
class BigNumber {
public:
    bool IsZero() const { return m_limbs.empty(); }

    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : m_limbs) {
            const std::uint64_t t = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) m_limbs.push_back(static_cast<std::uint32_t>(carry));
    }

    void MultiplyByPowerOfTen(long long n) {
        for (; n >= 9; n -= 9) MultiplyAdd(1000000000u, 0);
        std::uint32_t rest = 1;
        for (; n > 0; --n) rest *= 10;
        if (rest != 1) MultiplyAdd(rest, 0);
    }

    void ShiftLeft(int bits) {
        if (IsZero() || bits <= 0) return;
        const int rest = bits % 32;
        if (rest != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : m_limbs) {
                const std::uint32_t next = limb >> (32 - rest);
                limb = (limb << rest) | carry;
                carry = next;
            }
            if (carry != 0) m_limbs.push_back(carry);
        }
        m_limbs.insert(m_limbs.begin(), static_cast<std::size_t>(bits / 32), 0u);
    }

    int BitLength() const {
        if (IsZero()) return 0;
        return static_cast<int>(m_limbs.size() - 1) * 32 + 32 - std::countl_zero(m_limbs.back());
    }

    // -1, 0 or 1 as this is below, equal to or above `other`.
    int Compare(const BigNumber& other) const {
        if (m_limbs.size() != other.m_limbs.size()) return m_limbs.size() < other.m_limbs.size() ? -1 : 1;
        for (std::size_t i = m_limbs.size(); i-- > 0;)
            if (m_limbs[i] != other.m_limbs[i]) return m_limbs[i] < other.m_limbs[i] ? -1 : 1;
        return 0;
    }

    // this -= other; `other` is not larger than this.
    void Subtract(const BigNumber& other) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < m_limbs.size(); ++i) {
            std::int64_t t = std::int64_t{m_limbs[i]} - borrow - (i < other.m_limbs.size() ? std::int64_t{other.m_limbs[i]} : 0);
            borrow = t < 0 ? 1 : 0;
            if (t < 0) t += std::int64_t{1} << 32;
            m_limbs[i] = static_cast<std::uint32_t>(t);
        }
        while (!m_limbs.empty() && m_limbs.back() == 0) m_limbs.pop_back();
    }

private:
    std::vector<std::uint32_t> m_limbs;
};

// floor(numerator / denominator) for a quotient below 2^bits; the remainder stays in `numerator`.
std::uint32_t DivideSmallQuotient(BigNumber& numerator, const BigNumber& denominator, int bits) {
    std::uint32_t quotient = 0;
    for (int i = bits - 1; i >= 0; --i) {
        BigNumber shifted = denominator;
        shifted.ShiftLeft(i);
        if (numerator.Compare(shifted) >= 0) {
            numerator.Subtract(shifted);
            quotient |= 1u << i;
        }
    }
    return quotient;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// digits * 10^exponent rounded to a float; digits has no leading zero and is not empty.
float RoundToFloat(const std::string& digits, long long exponent) {
    BigNumber numerator;
    for (char c : digits) numerator.MultiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
    BigNumber denominator;
    denominator.MultiplyAdd(1, 1);
    if (exponent >= 0) numerator.MultiplyByPowerOfTen(exponent);
    else denominator.MultiplyByPowerOfTen(-exponent);

    // Scale by 2^shift so that the quotient has 25 bits: 24 of mantissa and one for rounding.
    int shift = 25 - (numerator.BitLength() - denominator.BitLength());
    auto scaled = [&](int s, BigNumber& n, BigNumber& d) {
        n = numerator;
        d = denominator;
        if (s >= 0) n.ShiftLeft(s);
        else d.ShiftLeft(-s);
    };
    BigNumber n;
    BigNumber d;
    for (;;) {
        scaled(shift, n, d);
        BigNumber low = d;
        low.ShiftLeft(24);
        if (n.Compare(low) < 0) { ++shift; continue; }
        BigNumber high = d;
        high.ShiftLeft(25);
        if (n.Compare(high) >= 0) { --shift; continue; }
        break;
    }
    // The mantissa's unit is 2^(1 - shift); below 2^-149 the value is subnormal and has fewer bits.
    if (shift > 150) {
        shift = 150;
        scaled(shift, n, d);
    }
    const std::uint32_t quotient = DivideSmallQuotient(n, d, 25);
    std::uint32_t mantissa = quotient >> 1;
    const bool half = (quotient & 1u) != 0;
    if (half && (!n.IsZero() || (mantissa & 1u) != 0)) ++mantissa;
    return std::ldexp(static_cast<float>(mantissa), 1 - shift);
}

}  // namespace

bool ParseDecimalFloat(std::string_view text, float& value) {
    value = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';

    std::string digits;  // significant digits, without leading zeros
    long long exponent = 0;  // value = digits * 10^exponent
    bool anyDigit = false;
    bool dropped = false;
    auto take = [&](char c, bool fraction) {
        anyDigit = true;
        if (digits.empty() && c == '0') {
            if (fraction) --exponent;
        } else if (digits.size() < MAX_DIGITS) {
            digits.push_back(c);
            if (fraction) --exponent;
        } else {
            dropped = dropped || c != '0';
            if (!fraction) ++exponent;
        }
    };
    while (p < end && IsDigit(*p)) take(*p++, false);
    if (p < end && *p == '.') {
        ++p;
        while (p < end && IsDigit(*p)) take(*p++, true);
    }
    if (!anyDigit) return false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p < end && (*p == '-' || *p == '+')) negativeExponent = *p++ == '-';
        if (p == end || !IsDigit(*p)) return false;
        long long written = 0;
        for (; p < end && IsDigit(*p); ++p)
            if (written < 1000000) written = written * 10 + (*p - '0');  // far beyond any float either way
        exponent += negativeExponent ? -written : written;
    }
    if (p != end) return false;

    const float zero = negative ? -0.0f : 0.0f;
    if (digits.empty()) {
        value = zero;
        return true;
    }
    if (dropped) {
        digits.push_back('1');
        --exponent;
    }
    const long long count = static_cast<long long>(digits.size());
    if (count - 1 + exponent > 38) return false;  // at least 1e39
    if (count + exponent < -45) {                 // below 1e-46, under half the smallest float
        value = zero;
        return true;
    }

    float magnitude = 0;
#if FLT_EVAL_METHOD == 0
    // Up to 7 digits and 10^10 are exact floats, so one multiplication or division rounds right.
    constexpr float POWERS[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    if (count <= 7 && exponent >= -10 && exponent <= 10) {
        float whole = 0;
        for (char c : digits) whole = whole * 10 + static_cast<float>(c - '0');
        magnitude = exponent < 0 ? whole / POWERS[-exponent] : whole * POWERS[exponent];
    } else {
        magnitude = RoundToFloat(digits, exponent);
    }
#else
    magnitude = RoundToFloat(digits, exponent);
#endif
    if (std::isinf(magnitude)) return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace TBCore::Utils
