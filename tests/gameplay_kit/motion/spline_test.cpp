// Spline: evaluation, velocity, lengths, closest point and the editing operations.
// Expected values are worked out by hand from B(u) = s^3 P0 + 3 s^2 u P1 + 3 s u^2 P2 + u^3 P3
// (s = 1 - u); the weights used are written beside each case.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gameplay_kit/motion/spline.h"
#include "motion_support.h"
#include "platform/runtime/log.h"
#include "support/engine_fixture.h"

using TBGameplay::BezierControlPointMode;
using TBGameplay::Spline;
using motiontest::MakeSpline;
using motiontest::Near;

namespace {

// Two curves with unevenly spread handles, so that a wrong basis or a wrong curve shows.
// Curve A: (0,0) (0,1) (1,1) (1,0); curve B: (1,0) (1,-2) (4,-2) (4,0).
const std::vector<glm::vec3> kTwoCurves = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {1, -2, 0}, {4, -2, 0}, {4, 0, 0}};

class SplineTest : public testsupport::EngineTest {};

struct PointCase {
    const char* what;
    float t;
    glm::vec3 expected;
};

TEST_F(SplineTest, GetPointSplitsTheParameterOverTheCurves) {
    Spline* spline = MakeSpline(kTwoCurves);
    ASSERT_EQ(spline->CurveCount(), 2);
    const PointCase cases[] = {
        {"t = 0 is the first anchor", 0.0f, {0, 0, 0}},
        // u = 0.25 on A: weights 27/64, 27/64, 9/64, 1/64 -> x = 10/64, y = 36/64.
        {"t = 0.125 is curve A at u = 0.25", 0.125f, {0.15625f, 0.5625f, 0}},
        // u = 0.5: weights 1/8, 3/8, 3/8, 1/8.
        {"t = 0.25 is curve A at u = 0.5", 0.25f, {0.5f, 0.75f, 0}},
        {"t = 0.5 (the boundary 1/2) starts curve B at u = 0", 0.5f, {1, 0, 0}},
        {"t = 0.75 is curve B at u = 0.5", 0.75f, {2.5f, -1.5f, 0}},
        // u = 0.75: weights 1/64, 9/64, 27/64, 27/64 -> x = (1 + 9 + 108 + 108) / 64, y = (-18 - 54) / 64.
        {"t = 0.875 is curve B at u = 0.75", 0.875f, {3.53125f, -1.125f, 0}},
        {"t = 1 is the last anchor", 1.0f, {4, 0, 0}},
        {"t beyond 1 is the last anchor", 1.5f, {4, 0, 0}},
        {"t below 0 is the first anchor", -0.5f, {0, 0, 0}},
        {"t not a number is the first anchor", std::nanf(""), {0, 0, 0}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Near(spline->GetPoint(c.t), c.expected));
    }
}

TEST_F(SplineTest, CurveBoundariesStartTheNextCurve) {
    // Three straight curves along x, y and z: anchors (0,0,0), (3,0,0), (3,3,0), (3,3,3).
    Spline* spline = MakeSpline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {3, 2, 0}, {3, 3, 0}, {3, 3, 1}, {3, 3, 2}, {3, 3, 3}});
    // 1/3 and 2/3 in single precision times 3 compute to exactly 1 and 2: curve k at u = 0, which
    // is the anchor P[3k] itself, the end of curve k - 1.
    EXPECT_EQ(spline->GetPoint(1.0f / 3.0f), glm::vec3(3, 0, 0));
    EXPECT_EQ(spline->GetPoint(2.0f / 3.0f), glm::vec3(3, 3, 0));
    // Just before a boundary the previous curve is nearly at its end.
    EXPECT_TRUE(Near(spline->GetPoint(0.3333f), {3 * 0.9999f, 0, 0}, 1e-3f));
}

TEST_F(SplineTest, VelocityIsTheDerivativeOfThePlainParameter) {
    Spline* spline = MakeSpline(kTwoCurves);
    spline->SetDistributedEvaluation(true);  // ignored by the velocity
    // B'(u) = 3 s^2 (P1 - P0) + 6 s u (P2 - P1) + 3 u^2 (P3 - P2).
    const PointCase cases[] = {
        {"start: 3 (P1 - P0)", 0.0f, {0, 3, 0}},
        {"curve A, u = 0.5: 0.75 (0,1) + 1.5 (1,0) + 0.75 (0,-1)", 0.25f, {1.5f, 0, 0}},
        {"curve B, u = 0.5: 0.75 (0,-2) + 1.5 (3,0) + 0.75 (0,2)", 0.75f, {4.5f, 0, 0}},
        {"t = 1: 3 (P6 - P5) of the last curve", 1.0f, {0, 6, 0}},
        {"t beyond 1: the same", 3.0f, {0, 6, 0}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Near(spline->GetVelocity(c.t), c.expected));
    }
    // The spline object's own position does not bend the direction.
    spline->transform()->setLocalPosition({5, 5, 5});
    EXPECT_TRUE(Near(spline->GetVelocity(0.25f), {1.5f, 0, 0}));
}

TEST_F(SplineTest, DistributedEvaluationGivesEachCurveItsShareOfTheLength) {
    // Straight curves along x with uneven handles (monotone, so each curve's length is its chord).
    // First curve (0..3), handles 2 and 2.5: B(0.5) = (0 + 6 + 7.5 + 3) / 8 = 2.0625.
    const std::vector<glm::vec3> first = {{0, 0, 0}, {2, 0, 0}, {2.5f, 0, 0}, {3, 0, 0}};
    // Half: second curve 3..6, handles 3.5 and 5.5: B(0.5) = (3 + 10.5 + 16.5 + 6) / 8 = 4.5.
    std::vector<glm::vec3> half = first;
    half.insert(half.end(), {{3.5f, 0, 0}, {5.5f, 0, 0}, {6, 0, 0}});
    // Three quarters: second curve 3..4, handles 3.1 and 3.7: B(0.5) = (3 + 9.3 + 11.1 + 4) / 8 = 3.425,
    // B(0.75) = (3 + 9 * 3.1 + 27 * 3.7 + 27 * 4) / 64 = 3.73125.
    std::vector<glm::vec3> threeQuarters = first;
    threeQuarters.insert(threeQuarters.end(), {{3.1f, 0, 0}, {3.7f, 0, 0}, {4, 0, 0}});

    struct Case {
        const char* what;
        const std::vector<glm::vec3>* points;
        float t;
        float expectedX;
    };
    const Case cases[] = {
        {"half: t = 0.25 is curve 0 at u = 0.5", &half, 0.25f, 2.0625f},
        {"half: t = 0.75 is curve 1 at u = 0.5", &half, 0.75f, 4.5f},
        {"3/4: t = 0.375 is curve 0 at u = 0.5", &threeQuarters, 0.375f, 2.0625f},
        {"3/4: t = 0.875 is curve 1 at u = 0.5", &threeQuarters, 0.875f, 3.425f},
        {"3/4: t = 0.9375 is curve 1 at u = 0.75", &threeQuarters, 0.9375f, 3.73125f},
        {"3/4: t = 0 is the start", &threeQuarters, 0.0f, 0.0f},
        {"3/4: t = 1 is the end", &threeQuarters, 1.0f, 4.0f},
        {"3/4: t just below 1 stays on the last curve, near its end", &threeQuarters, 0.99999994f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Spline* spline = MakeSpline(*c.points);
        spline->SetDistributedEvaluation(true);
        EXPECT_TRUE(Near(spline->GetPoint(c.t), {c.expectedX, 0, 0}, 1e-4f));
    }
    Spline* plain = MakeSpline(threeQuarters);
    EXPECT_TRUE(Near(plain->GetPoint(0.875f), {3.73125f, 0, 0}, 1e-5f)) << "plain evaluation: curve 1 at u = 0.75";
    ASSERT_EQ(plain->SegmentDistribution().size(), 2u);
    EXPECT_NEAR(plain->SegmentDistribution()[0], 0.75f, 1e-5f);
    EXPECT_NEAR(plain->SegmentDistribution()[1], 0.25f, 1e-5f);
}

TEST_F(SplineTest, ZeroLengthSplineGivesItsFirstPoint) {
    Spline* spline = MakeSpline(std::vector<glm::vec3>(7, glm::vec3(0, 0, 0)));
    spline->SetDistributedEvaluation(true);
    EXPECT_EQ(spline->GetLengthApproximately(0, 1), 0.0f);
    for (float share : spline->SegmentDistribution()) EXPECT_EQ(share, 0.0f) << "no shares of zero over zero";
    for (float t : {0.0f, 0.3f, 0.5f, 0.99f, 1.0f}) EXPECT_EQ(spline->GetPoint(t), glm::vec3(0, 0, 0)) << "t = " << t;
    // Elsewhere the weights do not add up to exactly 1 in single precision, so a spline of one
    // repeated point measures a few millionths and its shares are meaningless; it still stays put.
    Spline* tiny = MakeSpline(std::vector<glm::vec3>(7, glm::vec3(2, 2, 2)));
    tiny->SetDistributedEvaluation(true);
    for (float t : {0.0f, 0.3f, 0.5f, 0.99f, 1.0f}) EXPECT_TRUE(Near(tiny->GetPoint(t), {2, 2, 2})) << "t = " << t;
}

TEST_F(SplineTest, AccuracyBecomesAStepBetweenAThousandthAndAFifth) {
    struct Case {
        float accuracy, step;
    };
    const Case cases[] = {{-3, 0.2f}, {0, 0.2f}, {2, 0.2f}, {5, 0.2f}, {10, 0.1f}, {100, 0.01f}, {1000, 0.001f}, {10000, 0.001f}, {std::nanf(""), 0.2f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Spline::AccuracyToStepSize(c.accuracy), c.step) << "accuracy " << c.accuracy;
}

TEST_F(SplineTest, LengthIsMeasuredOnThePlainParameterBetweenClampedBounds) {
    Spline* straight = MakeSpline({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});  // x = 1 + 3t
    struct Case {
        const char* what;
        float from, to, expected;
    };
    const Case cases[] = {
        {"whole", 0, 1, 3},
        {"equal bounds", 0.5f, 0.5f, 0},
        {"swapped bounds", 0.8f, 0.2f, 1.8f},
        {"ordered bounds", 0.2f, 0.8f, 1.8f},
        {"both bounds outside", -1, 2, 3},
        {"upper bound outside", 0.25f, 1.5f, 2.25f},
        {"both below 0", -2, -1, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(straight->GetLengthApproximately(c.from, c.to), c.expected, 1e-5f) << c.what;

    // Curve A alone, five segments (accuracy 0 or below): samples at t = 0, 0.2, ... 1 are
    // (0,0) (0.104,0.48) (0.352,0.72) (0.648,0.72) (0.896,0.48) (1,0), worked out with the weights
    // of u = 0.2 (0.512, 0.384, 0.096, 0.008) and u = 0.4 (0.216, 0.432, 0.288, 0.064) and the
    // curve's mirror symmetry.
    Spline* arc = MakeSpline({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    float fiveChords = 2 * std::hypot(0.104f, 0.48f) + 2 * std::hypot(0.248f, 0.24f) + 0.296f;
    EXPECT_NEAR(arc->GetLengthApproximately(0, 1, 0), fiveChords, 1e-5f);
    EXPECT_NEAR(arc->GetLengthApproximately(0, 1, -7), fiveChords, 1e-5f);
    // 10,000 is held to the step of 1,000; a finer polyline is longer than the five chords.
    float fine = arc->GetLengthApproximately(0, 1, 10000);
    EXPECT_FLOAT_EQ(fine, arc->GetLengthApproximately(0, 1, 1000));
    EXPECT_GT(fine, fiveChords + 0.005f);
    EXPECT_NEAR(arc->GetLengthApproximately(0, 1, 100), fine, 1e-3f);
}

TEST_F(SplineTest, ClosestPointSamplesFromTheStartAndKeepsTheFirstOfEqualOnes) {
    // A dip to each side of x = 1: anchors (-1,0), (1,0), (3,0), every handle at y = -2.
    Spline* spline = MakeSpline({{-1, 0, 0}, {-1, -2, 0}, {1, -2, 0}, {1, 0, 0}, {1, -2, 0}, {3, -2, 0}, {3, 0, 0}});
    float t = 7;
    // (0, 5) lies at squared distance 26 from both t = 0 (-1,0) and t = 0.5 (1,0) (0.1 added five
    // times is exactly 0.5 in single precision); every other sample lies lower or further out.
    EXPECT_EQ(spline->FindClosestPoint({0, 5, 0}, t, 10), glm::vec3(-1, 0, 0));
    EXPECT_EQ(t, 0.0f);
    EXPECT_EQ(spline->FindClosestPoint({0.001f, 5, 0}, t, 10), glm::vec3(1, 0, 0));
    EXPECT_EQ(t, 0.5f);

    // At accuracy 100 the 0.01 steps add up to just below 1 after a hundred of them: 101 samples,
    // the last a hair before the end (t = 1 itself is never sampled).
    Spline* straight = MakeSpline({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    glm::vec3 last = straight->FindClosestPoint({100, 0, 0}, t, 100);
    EXPECT_GT(t, 0.9999f);
    EXPECT_LT(t, 1.0f);
    EXPECT_LT(last.x, 4.0f);
    EXPECT_GT(last.x, 3.9995f);
    // At accuracy 0 the step is 0.2: the last sample is t = 0.8.
    straight->FindClosestPoint({100, 0, 0}, t, 0);
    EXPECT_NEAR(t, 0.8f, 1e-6f);
}

TEST_F(SplineTest, WorldSpaceConvertsPointsButNotLengths) {
    Spline* spline = MakeSpline({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    spline->transform()->setLocalPosition({10, 0, 0});
    spline->transform()->setLocalScale({2, 2, 2});
    EXPECT_EQ(spline->GetPoint(0), glm::vec3(1, 0, 0)) << "local space by default";
    spline->SetInWorldSpace(true);
    EXPECT_TRUE(Near(spline->GetPoint(0), {12, 0, 0}));  // 10 + 2 * 1
    EXPECT_TRUE(Near(spline->GetPoint(1), {18, 0, 0}));  // 10 + 2 * 4
    EXPECT_TRUE(Near(spline->GetVelocity(0.5f), {6, 0, 0})) << "3 (1,0,0) scaled by 2";
    float t = 0;
    EXPECT_TRUE(Near(spline->FindClosestPoint({15, 1, 0}, t, 100), {15, 0, 0}, 1e-4f));
    EXPECT_NEAR(t, 0.5f, 1e-5f);
    // A world position for the last anchor: local (5,0,0); its handle moves by the same (1,0,0).
    spline->SetControlPoint(3, {20, 0, 0});
    EXPECT_EQ(spline->GetControlPoint(3), glm::vec3(5, 0, 0));
    EXPECT_EQ(spline->GetControlPoint(2), glm::vec3(4, 0, 0));
    EXPECT_NEAR(spline->GetLengthApproximately(0, 1), 4, 1e-5f) << "lengths stay in local space";
}

// Open chain (0..7 along x): P2 = (2,0,0), anchor P3 = (3,0,0), P4 = (5,0,0).
const std::vector<glm::vec3> kOpen = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}};

TEST_F(SplineTest, HandleModesKeepTheOppositeHandle) {
    struct Case {
        const char* what;
        BezierControlPointMode mode;
        int modeIndex;
        int moved;
        glm::vec3 to;
        int checked;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {"aligned: P4 turns opposite P2 and keeps its length 2", BezierControlPointMode::Aligned, 3, 2, {3, 1, 0}, 4, {3, -2, 0}},
        {"mirrored: P4 becomes the reflection of P2", BezierControlPointMode::Mirrored, 3, 2, {3, 1, 0}, 4, {3, -1, 0}},
        {"free: P4 stays", BezierControlPointMode::Free, 3, 2, {3, 1, 0}, 4, {5, 0, 0}},
        {"aligned, moving the handle after the anchor: P2 keeps its length 1", BezierControlPointMode::Aligned, 4, 4, {3, 0, 4}, 2, {3, 0, -1}},
        {"mirrored, moving the handle after the anchor", BezierControlPointMode::Mirrored, 2, 4, {3, 0, 4}, 2, {3, 0, -4}},
        {"moving an anchor carries the handle before it", BezierControlPointMode::Free, 3, 3, {3, 1, 0}, 2, {2, 1, 0}},
        {"moving an anchor carries the handle after it", BezierControlPointMode::Mirrored, 3, 3, {3, 1, 0}, 4, {4, 1, 0}},
        {"open chain: the first anchor's mode does nothing", BezierControlPointMode::Mirrored, 0, 1, {0, 3, 0}, 0, {0, 0, 0}},
        {"open chain: the last anchor's mode does nothing", BezierControlPointMode::Mirrored, 6, 5, {6, 3, 0}, 6, {7, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Spline* spline = MakeSpline(kOpen);
        spline->SetControlPointMode(c.modeIndex, c.mode);
        EXPECT_EQ(spline->GetControlPointMode(c.modeIndex), c.mode);
        spline->SetControlPoint(c.moved, c.to);
        EXPECT_EQ(spline->GetControlPoint(c.moved), c.to);
        EXPECT_TRUE(Near(spline->GetControlPoint(c.checked), c.expected));
    }
    // Setting a mode enforces it at once, keeping the handle before the anchor:
    // mirrored pulls P4 to P3 + (P3 - P2) = (4,0,0); aligned keeps P4's length 2, so (5,0,0).
    Spline* spline = MakeSpline(kOpen);
    spline->SetControlPointMode(3, BezierControlPointMode::Aligned);
    EXPECT_EQ(spline->GetControlPoint(4), glm::vec3(5, 0, 0));
    spline->SetControlPointMode(3, BezierControlPointMode::Mirrored);
    EXPECT_EQ(spline->GetControlPoint(4), glm::vec3(4, 0, 0));
}

TEST_F(SplineTest, LoopJoinsTheEndsAndWrapsTheHandles) {
    Spline* spline = MakeSpline({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {2, -1, 0}, {1, -1, 0}, {0.5f, 0, 0}});
    spline->SetControlPointMode(0, BezierControlPointMode::Aligned);
    spline->SetLoop(true);
    EXPECT_TRUE(spline->Loop());
    EXPECT_EQ(spline->GetControlPoint(6), glm::vec3(0, 0, 0)) << "the last anchor snaps onto P0";
    EXPECT_EQ(spline->Modes().back(), BezierControlPointMode::Aligned) << "and takes its mode";
    EXPECT_EQ(spline->GetControlPoint(5), glm::vec3(1, -1, 0)) << "the last handle does not move (delta is zero)";
    // Closing enforces the now effective aligned mode at P0: P1 turns opposite P5 and keeps its length sqrt(2).
    EXPECT_TRUE(Near(spline->GetControlPoint(1), {-1, 1, 0}));

    // Moving P0 by (0,0,1) moves the last anchor with it and P1 and P5 by the same delta.
    spline->SetControlPointMode(0, BezierControlPointMode::Free);
    EXPECT_EQ(spline->Modes().back(), BezierControlPointMode::Free) << "in a loop the last mode follows the first";
    spline->SetControlPoint(0, {0, 0, 1});
    EXPECT_EQ(spline->GetControlPoint(6), glm::vec3(0, 0, 1));
    EXPECT_TRUE(Near(spline->GetControlPoint(1), {-1, 1, 1}));
    EXPECT_EQ(spline->GetControlPoint(5), glm::vec3(1, -1, 1));

    // Mirrored at P0: the handle before P0 is P5 (count - 2) and the one after the last anchor is P1.
    spline->SetControlPoint(1, {-2, 0, 1});
    spline->SetControlPointMode(0, BezierControlPointMode::Mirrored);
    EXPECT_EQ(spline->GetControlPoint(1), glm::vec3(-1, 1, 1)) << "P0 + (P0 - P5)";
    spline->SetControlPoint(5, {1, -2, 1});
    EXPECT_EQ(spline->GetControlPoint(1), glm::vec3(-1, 2, 1)) << "P6 + (P6 - P5)";
    // Moving the last anchor by (0,1,0) moves P0, P1 and P5 too, then P1 mirrors P5 again.
    spline->SetControlPoint(6, {0, 1, 1});
    EXPECT_EQ(spline->GetControlPoint(0), glm::vec3(0, 1, 1));
    EXPECT_EQ(spline->GetControlPoint(5), glm::vec3(1, -1, 1));
    EXPECT_EQ(spline->GetControlPoint(1), glm::vec3(-1, 3, 1));
    spline->SetLoop(false);
    EXPECT_FALSE(spline->Loop());
    EXPECT_EQ(spline->GetControlPoint(0), glm::vec3(0, 1, 1)) << "opening changes nothing else";
}

TEST_F(SplineTest, AddPointAtIndexSplitsACurveAtItsChordMiddle) {
    struct Case {
        int index;
        std::vector<glm::vec3> expected;
    };
    const std::vector<glm::vec3> reset = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    const Case cases[] = {
        {0, reset},
        {-1, reset},
        {2, reset},  // past the only curve
        // Midpoint of (1,0,0) and (4,0,0) is (2.5,0,0), handles one unit to each side, between P1 and P2.
        {1, {{1, 0, 0}, {2, 0, 0}, {1.5f, 0, 0}, {2.5f, 0, 0}, {3.5f, 0, 0}, {3, 0, 0}, {4, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("AddPointAtIndex(" + std::to_string(c.index) + ")");
        Spline* spline = MakeSpline(reset);
        spline->AddPointAtIndex(c.index);
        EXPECT_EQ(spline->Points(), c.expected);
        EXPECT_EQ(spline->Modes().size(), static_cast<size_t>(spline->CurveCount() + 1));
    }
    // In a loop the new last anchor is kept on P0.
    Spline* loop = MakeSpline({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {2, -1, 0}, {1, -1, 0}, {0, 0, 0}});
    loop->SetLoop(true);
    loop->AddPointAtIndex(2);  // middle of (3,0,0) and (0,0,0)
    ASSERT_EQ(loop->ControlPointCount(), 10);
    EXPECT_EQ(loop->GetControlPoint(6), glm::vec3(1.5f, 0, 0));
    EXPECT_EQ(loop->GetControlPoint(9), loop->GetControlPoint(0));
}

TEST_F(SplineTest, ResetAndDisplaySettings) {
    Spline* spline = MakeSpline(kTwoCurves);
    EXPECT_EQ(spline->GetDirectionStepSize(), 10);
    EXPECT_FLOAT_EQ(spline->GetDirectionScale(), 0.5f);
    EXPECT_EQ(spline->GetDirectionColour(), glm::vec4(0, 1, 0, 1));
    EXPECT_FALSE(spline->ShowDirection());
    EXPECT_FALSE(spline->RenderWhenNotSelected());
    spline->Reset();
    EXPECT_EQ(spline->Points(), (std::vector<glm::vec3>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}));
    EXPECT_EQ(spline->Modes(), (std::vector<BezierControlPointMode>{BezierControlPointMode::Free, BezierControlPointMode::Free}));
}

TEST_F(SplineTest, MalformedPointListsAreMadeWholeWithOneLine) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> points;
        int expectedCount;
        int errors, warnings;
    };
    const Case cases[] = {
        {"empty: the default spline, quietly", {}, 4, 0, 0},
        {"too few points: the default spline", {{0, 0, 0}, {1, 0, 0}}, 4, 1, 0},
        {"two points past 3n + 1 are dropped", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}}, 4, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        Spline* spline = MakeSpline(c.points);
        EXPECT_EQ(spline->ControlPointCount(), c.expectedCount);
        EXPECT_EQ(spline->Modes().size(), static_cast<size_t>(spline->CurveCount() + 1));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
        EXPECT_TRUE(std::isfinite(spline->GetPoint(0.7f).x));
    }
    // Out-of-range indices from code are reported, not followed.
    Spline* spline = MakeSpline(kOpen);
    engine::LogCapture log;
    spline->SetControlPoint(7, {1, 1, 1});
    spline->SetControlPointMode(-4, BezierControlPointMode::Mirrored);
    EXPECT_EQ(spline->GetControlPoint(99), glm::vec3(0));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_EQ(spline->Points(), kOpen);
}

}  // namespace
