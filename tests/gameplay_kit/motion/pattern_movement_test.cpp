// PatternMovement: one timed movement, frame by frame. Frame steps are binary fractions (0.25,
// 0.3125) so the clock adds up exactly; expected values are the linear (or r^2) curve at the
// clock over the duration, worked out per frame in the comments.
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay_kit/motion/pattern_movement.h"
#include "motion_support.h"
#include "platform/runtime/log.h"
#include "support/engine_fixture.h"

using nlohmann::json;
using TBGameplay::PatternMovement;
using motiontest::Build;
using motiontest::Near;

namespace {

const json kLinear = {{"preset", "linear"}, {"from", {0, 0}}, {"to", {1, 1}}};
const json kEaseIn = {{"keys", {{0, 0, 0, 0}, {1, 1, 2, 2}}}};  // Hermite with slopes 0 and 2: exactly r^2

class PatternMovementTest : public testsupport::EngineTest {
protected:
    // A mover with one PatternMovement; fields beyond the defaults come from `fields`.
    PatternMovement* Make(json fields) {
        fields["type"] = "PatternMovement";
        if (!fields.contains("m_curve")) fields["m_curve"] = kLinear;
        json object = {{"name", "Mover"}, {"components", {fields}}};
        engine::SceneObject* o = Build(object.dump());
        return o ? o->GetComponent<PatternMovement>() : nullptr;
    }
    PatternMovement::Callback Record() {
        return [this](float overshoot) { m_overshoots.push_back(overshoot); };
    }
    std::vector<float> m_overshoots;
};

const json kUp = {{"m_type", "POSITION"}, {"m_initial", {0, 0, 0}}, {"m_end", {0, 2, 0}}, {"m_duration", 1}};

json With(json base, const json& extra) {
    for (auto it = extra.begin(); it != extra.end(); ++it) base[it.key()] = it.value();
    return base;
}

TEST_F(PatternMovementTest, APassFollowsTheCurveAndHandsOnItsOvershoot) {
    struct Case {
        const char* what;
        json fields;
        float dt;
        std::vector<float> heights;  // y after each frame
        float overshoot;
    };
    const Case cases[] = {
        // 0.25 s frames: the clock reads 0.25, 0.5 (halfway: y = 1), 0.75, 1 (the end, nothing over).
        {"quarter-second frames", kUp, 0.25f, {0.5f, 1, 1.5f, 2}, 0},
        // 0.3125 s frames: 0.3125, 0.625, 0.9375, 1.25; the last frame applies ratio 1 and passes
        // 1 s by 0.25 s.
        {"frames that overshoot the end", kUp, 0.3125f, {0.625f, 1.25f, 1.875f, 2}, 0.25f},
        // Starting a quarter in: the clock starts at 0.25 and the pass ends at 1.25, after one
        // second. 0.5625, 0.875, then 1.1875 wraps to 0.1875; the last frame, 1.5, applies
        // ratio 0.5 = 0.25 + the overshoot 0.25.
        {"initial time 0.25", With(kUp, {{"m_initialTime", 0.25}}), 0.3125f, {1.125f, 1.75f, 0.375f, 1.0f}, 0.25f},
        // Reversed: from the end value to the start value.
        {"reversed", With(kUp, {{"m_reversed", true}}), 0.25f, {1.5f, 1, 0.5f, 0}, 0},
        // One repeat: the clock restarts at the overshoot; ping-pong turns the second pass round.
        {"one repeat", With(kUp, {{"m_loops", 1}}), 0.25f, {0.5f, 1, 1.5f, 2, 0.5f, 1, 1.5f, 2}, 0},
        {"one repeat, ping-pong", With(kUp, {{"m_loops", 1}, {"m_pingpong", true}}), 0.25f, {0.5f, 1, 1.5f, 2, 1.5f, 1, 0.5f, 0}, 0},
        // Twice the speed: 0.25 s frames advance the clock by 0.5.
        {"played at speed 2", kUp, -0.25f, {1, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartEngine();
        m_overshoots.clear();
        PatternMovement* m = Make(c.fields);
        ASSERT_TRUE(m);
        float dt = c.dt > 0 ? c.dt : -c.dt;
        m->Play(Record(), 0, c.dt > 0 ? 1.0f : 2.0f);
        for (size_t frame = 0; frame < c.heights.size(); ++frame) {
            EXPECT_TRUE(m->active()) << "before frame " << frame + 1;
            eng().Step(dt);
            EXPECT_TRUE(Near(m->transform()->localPosition(), {0, c.heights[frame], 0})) << "after frame " << frame + 1;
            EXPECT_EQ(m_overshoots.size(), frame + 1 == c.heights.size() ? 1u : 0u) << "after frame " << frame + 1;
        }
        EXPECT_FALSE(m->active());
        ASSERT_EQ(m_overshoots.size(), 1u);
        EXPECT_FLOAT_EQ(m_overshoots[0], c.overshoot);
        eng().Step(dt);
        EXPECT_EQ(m_overshoots.size(), 1u) << "the callback fires once";
    }
}

TEST_F(PatternMovementTest, TheLastFrameOfAPassLandsExactlyOnTheEndValue) {
    PatternMovement* m = Make(kUp);
    m->Play(Record());
    for (int frame = 0; frame < 61 && m->active(); ++frame) eng().Step(1.0f / 60);  // 1/60 does not add up to 1 exactly
    EXPECT_FALSE(m->active());
    EXPECT_EQ(m->transform()->localPosition(), glm::vec3(0, 2, 0));
    ASSERT_EQ(m_overshoots.size(), 1u);
    EXPECT_GE(m_overshoots[0], 0.0f);
    EXPECT_LT(m_overshoots[0], 1.0f / 60);
}

TEST_F(PatternMovementTest, NegativeLoopsRepeatForEver) {
    PatternMovement* m = Make(With(kUp, {{"m_loops", -1}, {"m_pingpong", true}}));
    m->Play(Record());
    eng().RunFrames(600);  // ten seconds, ten passes
    EXPECT_TRUE(m->active());
    EXPECT_TRUE(m_overshoots.empty());
    EXPECT_LT(m->currentLoops(), -1);
    // 600 frames of 1/60 s: ten whole passes, so the clock is back near a pass boundary.
    float y = m->transform()->localPosition().y;
    EXPECT_TRUE(y < 0.05f || y > 1.95f) << y;
}

TEST_F(PatternMovementTest, BackwardsKeepsTheEaseShape) {
    // f(r) = r^2. SCALE 1 -> 3: forwards 1 + 2 f(r); backwards from the end, 3 - 2 f(r).
    // SPLINE on the straight spline x = 1 + 3 s: forwards s = f(r); backwards s = f(1 - r), the
    // forward ride mirrored in time.
    struct Case {
        const char* what;
        bool spline, backwards;
        std::vector<float> values;  // scale.x or position.x after each 0.25 s frame
    };
    const Case cases[] = {
        // r = 0.25, 0.5, 0.75, 1: f = 1/16, 1/4, 9/16, 1.
        {"scale forwards", false, false, {1.125f, 1.5f, 2.125f, 3}},
        {"scale backwards", false, true, {2.875f, 2.5f, 1.875f, 1}},
        {"spline forwards", true, false, {1.1875f, 1.75f, 2.6875f, 4}},
        // s = f(0.75), f(0.5), f(0.25), f(0): the forward values in reverse order.
        {"spline backwards", true, true, {2.6875f, 1.75f, 1.1875f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PatternMovement* m = nullptr;
        if (c.spline) {
            json rider = {{"name", "Rider"},
                          {"children", {{{"name", "Track"}, {"id", "track"},
                                         {"components", {{{"type", "Spline"}, {"m_points", {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}}}}}}}},
                          {"components", {{{"type", "PatternMovement"}, {"m_type", "SPLINE"}, {"m_duration", 1}, {"m_curve", kEaseIn}, {"m_spline", "#track"}}}}};
            m = Build(rider.dump())->GetComponent<PatternMovement>();
        } else {
            m = Make({{"m_type", "SCALE"}, {"m_initial", {1, 1, 1}}, {"m_end", {3, 3, 3}}, {"m_duration", 1}, {"m_curve", kEaseIn}});
        }
        ASSERT_TRUE(m);
        if (c.backwards) m->PlayBackwards(Record());
        else m->Play(Record());
        for (size_t frame = 0; frame < c.values.size(); ++frame) {
            eng().Step(0.25f);
            float value = c.spline ? m->transform()->localPosition().x : m->transform()->localScale().x;
            EXPECT_NEAR(value, c.values[frame], 1e-5f) << "after frame " << frame + 1;
        }
    }
}

TEST_F(PatternMovementTest, RotationAndDelay) {
    PatternMovement* turn = Make({{"m_type", "ROTATION"}, {"m_initial", {0, 0, 0}}, {"m_end", {0, 90, 0}}, {"m_duration", 1}});
    turn->Play(nullptr);
    eng().Step(0.25f);
    eng().Step(0.25f);
    EXPECT_TRUE(Near(turn->transform()->localEulerAngles(), {0, 45, 0}, 1e-3f));

    PatternMovement* wait = Make({{"m_type", "DELAY"}, {"m_initial", {5, 5, 5}}, {"m_end", {9, 9, 9}}, {"m_duration", 0.5}});
    wait->transform()->setLocalPosition({1, 2, 3});
    wait->Play(Record());
    eng().Step(0.25f);
    EXPECT_TRUE(m_overshoots.empty());
    eng().Step(0.25f);
    ASSERT_EQ(m_overshoots.size(), 1u);
    EXPECT_FLOAT_EQ(m_overshoots[0], 0.0f);
    EXPECT_EQ(wait->transform()->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(wait->transform()->localScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(wait->transform()->localRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(PatternMovementTest, RidingASplineFacesAlongIt) {
    // Track along +z under a parent that is moved away from the origin: the rider shares the
    // parent, so it faces +z wherever the parent stands.
    engine::SceneObject* o = Build(R"({ "name": "Parent", "transform": { "position": [50, 0, -20] }, "children": [
        { "name": "Track", "id": "track", "components": [ { "type": "Spline", "m_points": [[0,0,0], [0,0,1], [0,0,2], [0,0,3]] } ] },
        { "name": "Rider", "components": [ { "type": "PatternMovement", "m_type": "SPLINE", "m_duration": 1,
          "m_spline": "#track", "m_orientateToSplineDirection": true, "m_rotationDirectionVector": "UP",
          "m_curve": { "preset": "linear", "from": [0, 0], "to": [1, 1] } } ] } ] })");
    ASSERT_TRUE(o);
    auto* m = o->transform()->Find("Rider")->gameObject()->GetComponent<PatternMovement>();
    m->transform()->setLocalEulerAngles({0, 90, 0});  // facing +x before the ride
    m->Play(nullptr);
    eng().Step(0.25f);
    EXPECT_TRUE(Near(m->transform()->localPosition(), {0, 0, 0.75f}));
    EXPECT_TRUE(Near(m->transform()->forward(), {0, 0, 1}, 1e-4f));
    EXPECT_TRUE(Near(m->transform()->up(), {0, 1, 0}, 1e-4f));
    EXPECT_TRUE(Near(m->GetSplineDirection(0.25f), {0, 0, 1}));
    EXPECT_EQ(m->GetSplineCount(), 1);
    EXPECT_TRUE(Near(m->GetSplinePoint(1), {0, 0, 3}));
    // Stop with reset: back to the spline's start, unturned.
    m->Stop();
    EXPECT_TRUE(Near(m->transform()->localPosition(), {0, 0, 0}));
    EXPECT_EQ(m->transform()->localRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(PatternMovementTest, StopAndPause) {
    struct Case {
        const char* what;
        bool pause, reset;
        float expectedY;
    };
    const Case cases[] = {
        {"Stop puts the object back at the start value", false, true, 0},
        {"Stop(false) leaves it where it is", false, false, 1},
        {"Pause leaves it where it is", true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartEngine();
        m_overshoots.clear();
        PatternMovement* m = Make(With(kUp, {{"m_initialTime", 0.125}}));
        m->Play(Record());
        eng().Step(0.25f);
        eng().Step(0.125f);  // clock 0.125 + 0.375 = 0.5: y = 1
        ASSERT_TRUE(Near(m->transform()->localPosition(), {0, 1, 0}));
        if (c.pause) m->Pause();
        else m->Stop(c.reset);
        eng().RunFrames(120);
        EXPECT_FALSE(m->active());
        EXPECT_TRUE(m_overshoots.empty()) << "no callback";
        EXPECT_TRUE(Near(m->transform()->localPosition(), {0, c.expectedY, 0}));
        if (!c.pause) EXPECT_FLOAT_EQ(m->timer(), 0.125f) << "the clock goes back to the initial time";
        else EXPECT_FLOAT_EQ(m->timer(), 0.5f) << "the clock stays";
        // A later Play starts the clock over.
        m->Play(Record());
        EXPECT_FLOAT_EQ(m->timer(), 0.125f);
    }
}

TEST_F(PatternMovementTest, PlaysAtStartUnlessAPatternTakesOver) {
    json alone = {{"name", "Alone"}, {"components", {With(kUp, {{"type", "PatternMovement"}, {"m_curve", kLinear},
        {"m_playAtStart", true}, {"m_timeOffset", 0.5}, {"m_loops", 2}, {"m_pingpong", true}})}}};
    PatternMovement* m = Build(alone.dump())->GetComponent<PatternMovement>();
    eng().Step(0.25f);  // Start plays from 0.5, the frame adds 0.25
    EXPECT_TRUE(m->active());
    EXPECT_TRUE(Near(m->transform()->localPosition(), {0, 1.5f, 0}));
    EXPECT_EQ(m->Loops(), 2);

    json led = alone;
    led["name"] = "Led";
    led["components"].push_back({{"type", "Pattern"}, {"m_playOnStart", false}});
    PatternMovement* follower = Build(led.dump())->GetComponent<PatternMovement>();
    eng().Step(0.25f);
    EXPECT_FALSE(follower->active()) << "the pattern decides when it plays";
    EXPECT_FALSE(follower->PlayAtStart());
    EXPECT_EQ(follower->Loops(), 0);
    EXPECT_FALSE(follower->pingpong());
    EXPECT_EQ(follower->timeOffset(), 0.0f);
}

TEST_F(PatternMovementTest, EditingHelpersReadTheMovedObject) {
    PatternMovement* m = Make(kUp);
    engine::SceneObject* other = engine::SceneObject::Create("Other");
    m->SetMovementTarget(other->transform());
    other->transform()->setLocalEulerAngles({0, 30, 0});
    other->transform()->setLocalScale({2, 3, 4});
    m->GrabRotationInitial();
    m->GrabScaleEnd();
    EXPECT_TRUE(Near(m->Initial(), {0, 30, 0}, 1e-4f));
    EXPECT_EQ(m->End(), glm::vec3(2, 3, 4));
    m->SetPositionInitial({0, 0, 0});
    m->SetPositionEnd({0, 2, 0});
    m->ApplyOffset({1, 0, 0});
    EXPECT_EQ(m->GetStart(), glm::vec3(1, 0, 0));
    EXPECT_EQ(m->GetEnd(), glm::vec3(1, 2, 0));
    // The movement drives the target, not its own object.
    m->Play(nullptr);
    eng().Step(0.25f);
    EXPECT_TRUE(Near(other->transform()->localPosition(), {1, 0.5f, 0}));
    EXPECT_EQ(m->transform()->localPosition(), glm::vec3(0));
}

TEST_F(PatternMovementTest, SplineMovementWithoutASplineReportsOnceAndKeepsTime) {
    engine::LogCapture log;
    PatternMovement* m = Make({{"m_type", "SPLINE"}, {"m_duration", 0.5}});
    m->Play(Record());
    eng().RunFrames(40);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "without a spline"), 1);
    EXPECT_EQ(m_overshoots.size(), 1u);
}

}  // namespace
