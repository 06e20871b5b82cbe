/*
 * Checks curve evaluation, key editing and reading curves from JSON. Evaluation is compared with
 * values worked out by hand, including times outside the keys, a single key and no keys. The
 * reading tests go through one helper that starts from a recognizable curve and returns the error
 * count, and for bad input they also look for the matching log message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/animation/animation_curve.h"
#include "platform/content/load_context.h"
#include "platform/runtime/log.h"

using namespace engine;
using nlohmann::json;

namespace {

struct CurveCase {
    const char* label;
    AnimationCurve curve;
    float time;
    float expected;  // worked out by hand from the Hermite basis
};

AnimationCurve Sloped() {  // (0, 1) leaving at slope 2, (2, 3) arriving at slope -1, then (3, 0) flat
    return AnimationCurve({Keyframe{0, 1, 0, 2}, Keyframe{2, 3, -1, 0}, Keyframe{3, 0, 0, 0}});
}

TEST(AnimationCurveTest, EvaluatesCubicHermiteAndClampsOutsideItsKeys) {
    // Slopes are per unit of time, so the Hermite slope terms are multiplied by the span. For the
    // first row that is 0.125 * 2 * 2 = 0.5 and -0.125 * -1 * 2 = 0.25. The ease from (1, 10) to
    // (3, 20) at 1.5 has s = 0.25, so it gives 10 + 10 * 0.15625 = 11.5625. An infinite slope
    // turns interpolation off and holds the left key's value until the next key.
    const CurveCase cases[] = {
        // s = 0.5 over a span of 2: h00 = h01 = 0.5, h10 = 0.125, h11 = -0.125 -> 0.5 + 0.5 + 1.5 + 0.25
        {"mid first segment", Sloped(), 1.0f, 2.75f},
        // s = 0.25: h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875
        {"quarter first segment", Sloped(), 0.5f, 1.96875f},
        {"mid second segment (flat ends)", Sloped(), 2.5f, 1.5f},
        {"on a key", Sloped(), 2.0f, 3.0f},
        {"before the first key", Sloped(), -4.0f, 1.0f},
        {"after the last key", Sloped(), 9.0f, 0.0f},
        {"ease in-out at a quarter: h01 = 0.15625", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease in-out at the middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease in-out over other times and values", AnimationCurve::EaseInOut(1, 10, 3, 20), 1.5f, 11.5625f},
        {"linear stays on the line", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
        {"linear falling", AnimationCurve::Linear(1, 5, 2, 3), 1.75f, 3.5f},
        {"constant", AnimationCurve::Constant(0, 1, 7), 0.3f, 7.0f},
        {"single key", AnimationCurve({Keyframe{1, 4, 3, 3}}), 0.0f, 4.0f},
        {"no keys", AnimationCurve(), 0.5f, 0.0f},
        {"infinite slope steps", AnimationCurve({Keyframe{0, 1, 0, std::numeric_limits<float>::infinity()}, Keyframe{1, 5, 0, 0}}), 0.9f, 1.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.label;
}

TEST(AnimationCurveTest, KeysStayInTimeOrderAndTimesAreUnique) {
    AnimationCurve curve;
    // AddKey returns the index the key ended up at, not the number of keys: the key at time 0 goes
    // in front of the one at 2, so both calls give 0.
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(1, 99), -1);  // a key at that time already exists
    ASSERT_EQ(curve.length(), 3);
    // The refused key left the existing value at 10 instead of replacing it with 99.
    EXPECT_EQ(curve[1].value, 10);
    EXPECT_FLOAT_EQ(curve.startTime(), 0);
    EXPECT_FLOAT_EQ(curve.endTime(), 2);
    curve.RemoveKey(7);  // out of range: nothing
    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 2);
    // With the key at 0 gone, the curve starts at time 1, and an earlier time takes that key's
    // value.
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 10);
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 3).length(), 1);  // degenerate span: one key
}

// Sets `errors` anew on each call, so one variable can serve several reads without being reset.
AnimationCurve ReadCurve(const json& v, int& errors) {
    LoadContext ctx("curve.json");
    AnimationCurve curve = AnimationCurve::Constant(0, 1, 42);  // shows whether the read replaced it
    FieldCodec<AnimationCurve>::Read(v, curve, ctx);
    errors = ctx.errorCount();
    return curve;
}

TEST(AnimationCurveTest, ReadsKeysAndPresetsFromContent) {
    int errors = 0;
    // A key is [time, value, slope in, slope out]. The slopes may be left out, as in [3, 0], and
    // then count as flat.
    AnimationCurve keys = ReadCurve(json::parse(R"({"keys": [[2, 3, -1, 0], [0, 1, 0, 2], [3, 0]]})"), errors);
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(keys.length(), 3);
    EXPECT_NEAR(keys.Evaluate(1.0f), 2.75f, 1e-5f);  // same curve as Sloped(), keys given out of order

    AnimationCurve linear = ReadCurve(json::parse(R"({"preset": "linear", "from": [0, 0], "to": [2, 4]})"), errors);
    EXPECT_EQ(errors, 0);
    EXPECT_NEAR(linear.Evaluate(0.5f), 1.0f, 1e-6f);

    AnimationCurve ease = ReadCurve(json::parse(R"({"preset": "easeInOut", "from": [0, 0], "to": [1, 1]})"), errors);
    EXPECT_EQ(errors, 0);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
}

TEST(AnimationCurveTest, BadCurveContentGivesOneErrorEach) {
    struct Bad {
        const char* text;
        const char* needle;
    };
    // Each text holds a single mistake, so a count of exactly one also shows that the reader does
    // not report follow-up errors. An unknown key such as "wrap" is an error too and is not
    // skipped silently.
    const Bad cases[] = {
        {R"([0, 1])", "expected a curve object"},
        {R"({"keys": [[0, 1]], "preset": "linear"})", "either \"keys\" or \"preset\""},
        {R"({"preset": "bounce"})", "unknown curve preset"},
        {R"({"preset": "linear", "from": [0]})", "\"from\" must be [time, value]"},
        {R"({"keys": [[0, "x"]]})", "curve key 0 must be"},
        {R"({"keys": [[0, 1], [0, 2]]})", "two keys at time"},
        {R"({"keys": [[0, 1]], "wrap": "loop"})", "unknown key \"wrap\""},
        {R"({"keys": []})", "curve has no keys"},
    };
    for (const auto& c : cases) {
        // A new capture for each row keeps the messages of earlier rows out of its count.
        LogCapture log;
        int errors = 0;
        ReadCurve(json::parse(c.text), errors);
        EXPECT_EQ(errors, 1) << c.text;
        EXPECT_EQ(log.CountContaining(LogLevel::Error, c.needle), 1) << c.text;
    }
}

}  // namespace
