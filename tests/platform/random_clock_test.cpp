/*
 * Checks the random generator and the clock, both reached through static calls and so shared by
 * the whole process. Each random test therefore sets a seed or a state before drawing, which keeps
 * it independent of the tests run before it and makes its statistical checks repeatable. The clock
 * tests share a fixture that puts the system time back afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/runtime/clock.h"
#include "platform/runtime/random.h"

using engine::Clock;
using engine::Random;

namespace {

// ---------------------------------------------------------------- Random

std::vector<std::uint32_t> Draw(int count) {
    // Moves the shared generator on by count outputs, so a call whose result is dropped still
    // matters.
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::NextUInt());
    return out;
}

TEST(RandomTest, MatchesTheReferenceXoshiro128StarStar) {
    // Published reference outputs for the state {1, 2, 3, 4}: the generator, and so
    // every --seed run, is the same on every platform.
    Random::SetState({{1, 2, 3, 4}});
    // The first two can be checked by hand. The output is rotl(s[1] * 5, 7) * 9, so s[1] = 2 gives
    // 10 * 128 * 9 = 11520. The update then sets s[1] to 2 ^ (3 ^ 1) = 0, and the second output is
    // 0.
    EXPECT_EQ(Draw(6), (std::vector<std::uint32_t>{11520, 0, 5927040, 70819200, 2031721883, 1637235492}));
}

TEST(RandomTest, SameSeedSameSequenceAndStateRestores) {
    Random::InitState(42);
    const std::vector<std::uint32_t> first = Draw(20);
    const float f = Random::Range(0.0f, 10.0f);
    const int i = Random::Range(-50, 50);
    const glm::vec3 p = Random::insideUnitSphere();

    Random::InitState(42);
    // The replay must draw in the same order as above, since each call moves the state that the
    // next one reads.
    EXPECT_EQ(Draw(20), first);
    EXPECT_EQ(Random::Range(0.0f, 10.0f), f);
    EXPECT_EQ(Random::Range(-50, 50), i);
    EXPECT_EQ(Random::insideUnitSphere(), p);

    Random::InitState(43);
    EXPECT_NE(Draw(20), first);

    Random::InitState(7);
    const Random::State saved = Random::state();
    const std::vector<std::uint32_t> next = Draw(10);
    // Moves the state further on, so the match below can only come from restoring it.
    Draw(5);
    Random::SetState(saved);
    EXPECT_EQ(Draw(10), next);

    Random::SetState({{0, 0, 0, 0}});  // would be stuck at zero forever
    // Shifts, xors and rotations turn an all-zero state into itself, so SetState has to put
    // something else in its place.
    EXPECT_NE(Draw(4), (std::vector<std::uint32_t>{0, 0, 0, 0}));
}

TEST(RandomTest, IntRangeExcludesMaxAndCoversEveryValue) {
    Random::InitState(1);
    struct Case {
        int min, max;
    };
    for (const Case c : {Case{0, 10}, Case{-5, 3}, Case{100, 101}, Case{INT_MAX - 4, INT_MAX}, Case{INT_MIN, INT_MIN + 3}}) {
        // One counter per possible value, with the minimum in slot 0: the range -5 to 3 gets
        // eight, and the value 2 lands in slot 7. Subtracting in 64 bits keeps the span from
        // overflowing int.
        std::vector<int> counts(static_cast<size_t>(static_cast<std::int64_t>(c.max) - c.min), 0);
        const int draws = 2000 * static_cast<int>(counts.size());
        for (int n = 0; n < draws; ++n) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++counts[static_cast<size_t>(static_cast<std::int64_t>(v) - c.min)];
        }
        for (int count : counts) {
            // The standard deviation of a count is below sqrt(2000), about 45, so a margin of 300
            // is more than six of them.
            EXPECT_GT(count, 1700) << c.min << ".." << c.max;  // 2000 expected per value
            EXPECT_LT(count, 2300) << c.min << ".." << c.max;
        }
    }
    // The widest span stays inside and reaches both halves.
    bool negative = false, positive = false;
    // This span is 2^32 - 1, which does not fit in an int, so a width computed in signed
    // arithmetic would overflow.
    for (int n = 0; n < 1000; ++n) {
        int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        (v < 0 ? negative : positive) = true;
    }
    EXPECT_TRUE(negative && positive);
    // An empty or reversed integer range returns its first argument, whereas the float version
    // below accepts its ends in either order.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random::InitState(3);
    for (int n = 0; n < 20000; ++n) {
        float v = Random::Range(0.1f, 0.7f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.7f);
        float r = Random::Range(5.0f, -5.0f);  // given the other way round
        ASSERT_GE(r, -5.0f);
        ASSERT_LE(r, 5.0f);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);

    // The extreme raw outputs (all bits clear, all bits set) land exactly on the
    // ends. xoshiro128** outputs rotl(s[1] * 5, 7) * 9, so s[1] picks the output.
    auto stateGiving = [](std::uint32_t output) {
        // For odd a, a * a is 1 modulo 8, so the starting guess is right in its lowest 3 bits.
        // Each round doubles that to 6, 12, 24 and 48, so five rounds more than cover 32 bits. An
        // even number has no inverse.
        auto inverse = [](std::uint32_t a) {  // modular inverse of an odd number (Newton)
            std::uint32_t x = a;
            for (int i = 0; i < 5; ++i) x *= 2 - a * x;
            return x;
        };
        // Undoes the output formula from the outside in, modulo 2^32: divide by 9, rotate right by
        // 7, divide by 5.
        std::uint32_t rotated = output * inverse(9);
        std::uint32_t times5 = (rotated >> 7) | (rotated << 25);
        // The other three words do not affect the next output, but they must not all be zero: for
        // output 0 the second word is 0 too, and SetState would replace an all-zero state.
        return Random::State{{0x12345678u, times5 * inverse(5), 0x9abcdef0u, 0x0fedcba9u}};
    };
    // The state is set again before each check, because every draw moves it on. Equality is exact:
    // rounding must neither miss the upper end nor pass it.
    Random::SetState(stateGiving(0));
    EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.1f);
    Random::SetState(stateGiving(0xffffffffu));
    EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.7f);
    Random::SetState(stateGiving(0xffffffffu));
    EXPECT_EQ(Random::value(), 1.0f);
    Random::SetState(stateGiving(0));
    EXPECT_EQ(Random::value(), 0.0f);
}

TEST(RandomTest, PointsInTheUnitBallSphereAndDisc) {
    Random::InitState(11);
    const int n = 20000;
    int innerBall = 0, innerDisc = 0;
    glm::vec3 sumBall(0.0f), sumSphere(0.0f);
    for (int i = 0; i < n; ++i) {
        glm::vec3 b = Random::insideUnitSphere();
        ASSERT_LE(glm::length(b), 1.0f + 1e-6f);
        // Adds 1 for a point within half the radius. A ball's share there is 0.5 cubed and a
        // disc's 0.5 squared; picking the radius evenly would give one half for both.
        innerBall += glm::length(b) <= 0.5f;
        sumBall += b;

        glm::vec3 s = Random::onUnitSphere();
        ASSERT_NEAR(glm::length(s), 1.0f, 1e-5f);
        sumSphere += s;

        glm::vec2 d = Random::insideUnitCircle();
        ASSERT_LE(glm::length(d), 1.0f + 1e-6f);
        innerDisc += glm::length(d) <= 0.5f;
    }
    // Uniform in volume / area: the inner half radius holds 1/8 of the ball and 1/4 of the disc.
    EXPECT_NEAR(innerBall / double(n), 0.125, 0.015);
    EXPECT_NEAR(innerDisc / double(n), 0.25, 0.02);
    // A lopsided spread would pull the mean off the centre. For even points on the sphere its
    // typical length is 1 / sqrt(20000), about 0.007, well under the limit.
    EXPECT_LT(glm::length(sumBall / float(n)), 0.03f);
    EXPECT_LT(glm::length(sumSphere / float(n)), 0.03f);
}

// ---------------------------------------------------------------- Clock

class ClockTest : public ::testing::Test {
protected:
    // Without this a frozen time would leak into whatever test runs next.
    void TearDown() override { Clock::UseSystemTime(); }
};

TEST_F(ClockTest, FrozenTimeMovesOnlyWhenAdvanced) {
    Clock::SetForTests(1700000000123);
    EXPECT_TRUE(Clock::IsFrozen());
    EXPECT_EQ(Clock::NowEpochMilliseconds(), 1700000000123);
    EXPECT_EQ(Clock::NowEpochSeconds(), 1700000000);
    Clock::Advance(877);
    EXPECT_EQ(Clock::NowEpochMilliseconds(), 1700000001000);
    EXPECT_EQ(Clock::NowEpochSeconds(), 1700000001);
    // One millisecond back gives 1700000000999, which still belongs to the earlier second.
    Clock::Advance(-1);
    EXPECT_EQ(Clock::NowEpochSeconds(), 1700000000);

    // Seconds round down, also before the epoch.
    const std::pair<std::int64_t, std::int64_t> seconds[] = {{0, 0}, {999, 0}, {1000, 1}, {-1, -1}, {-1000, -1}, {-1001, -2}};
    // Plain integer division truncates toward zero and would give 0 for -1 and -1 for -1001.
    for (const auto& [ms, s] : seconds) {
        Clock::SetForTests(ms);
        EXPECT_EQ(Clock::NowEpochSeconds(), s) << ms;
    }
}

TEST_F(ClockTest, SystemTimeIsTheUtcEpochClock) {
    using namespace std::chrono;
    auto systemMs = [] { return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count(); };
    // Freezes first, so that the switch to system time has something to undo.
    Clock::SetForTests(5);
    Clock::UseSystemTime();
    EXPECT_FALSE(Clock::IsFrozen());
    // The reading is bracketed by two direct ones, so no tolerance is needed as long as the system
    // clock is not set back meanwhile.
    const std::int64_t before = systemMs();
    const std::int64_t now = Clock::NowEpochMilliseconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, systemMs());
    // A second may turn over between the two readings, hence the allowance of one.
    EXPECT_NEAR(static_cast<double>(Clock::NowEpochSeconds()), static_cast<double>(now / 1000), 1.0);

    // Advancing a running clock freezes it that far ahead.
    Clock::Advance(60000);
    EXPECT_TRUE(Clock::IsFrozen());
    // The system clock runs on while this one stands still, so the margin covers the time between
    // the calls.
    EXPECT_NEAR(static_cast<double>(Clock::NowEpochMilliseconds()), static_cast<double>(systemMs() + 60000), 1000.0);
}

}  // namespace
