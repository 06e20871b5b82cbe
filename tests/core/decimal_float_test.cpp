#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "core/json/decimal_float.h"

namespace {

using TBCore::Utils::ParseDecimalFloat;

struct FloatCase {
    std::string text;
    float expected;
};

TEST(DecimalFloat, RoundsToNearestWithTiesToEven) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float largest = std::numeric_limits<float>::max();
    const FloatCase cases[] = {
        {"0.5", 0.5f},
        {"-2.25", -2.25f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"+3.0", 3.0f},
        {"1.5e3", 1500.0f},
        {"15E-1", 1.5f},
        {"0.1", 0.1f},
        {"000123.4500", 123.45f},
        // 2^24 + 1 and 2^24 + 3 sit halfway between two floats: the even mantissa wins
        {"16777217.0", 16777216.0f},
        {"16777219.0", 16777220.0f},
        // just above the first halfway point: rounds up
        {"16777217.000000000000000000000000001", 16777218.0f},
        // the same, with the deciding digit beyond the digits kept
        {"16777217." + std::string(900, '0') + "1", 16777218.0f},
        {"3.4028234663852886e38", largest},
        {"1.17549435e-38", std::numeric_limits<float>::min()},
        {"1.4e-45", tiny},
        {"7.1e-46", tiny},  // above half the smallest float
        {"7.0e-46", 0.0f},  // below it
        {"-1e-50", -0.0f},
        {"0.0", 0.0f},
        {"-0.0", -0.0f},
        {"1e-99999999999", 0.0f},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.text);
        float value = 1;
        ASSERT_TRUE(ParseDecimalFloat(c.text, value));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(c.expected));
    }
}

TEST(DecimalFloat, RejectsMalformedTextAndValuesBeyondTheRange) {
    for (const char* text : {"", "-", "+", ".", "-.", "e5", "1e", "1e+", "1.2.3", "1x", "+-1", "--1", " 1", "1 ",
                             "1,5", "3.5e39", "3.4028236e38", "-1e40", "1e99999999999"}) {
        SCOPED_TRACE(text);
        float value = 1;
        EXPECT_FALSE(ParseDecimalFloat(text, value));
        EXPECT_EQ(value, 0.0f);
    }
}

// Against the C library's reader in the "C" locale, which rounds correctly, over numbers of every
// length and scale; the fixed seed keeps the run the same every time.
TEST(DecimalFloat, MatchesACorrectlyRoundingReaderOnRandomNumbers) {
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> digitCount(1, 30);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-60, 45);
    for (int i = 0; i < 20000; ++i) {
        std::string text = (i % 3 == 0) ? "-" : "";
        const int count = digitCount(random);
        const int point = std::uniform_int_distribution<int>(0, count)(random);
        for (int d = 0; d < count; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        if (i % 2 == 0) text += fmt::format("e{}", exponent(random));
        SCOPED_TRACE(text);
        const float reference = std::strtof(text.c_str(), nullptr);
        float value = 0;
        const bool read = ParseDecimalFloat(text, value);
        if (std::isinf(reference)) {
            EXPECT_FALSE(read);
            continue;
        }
        ASSERT_TRUE(read);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(reference));
    }
}

}  // namespace
