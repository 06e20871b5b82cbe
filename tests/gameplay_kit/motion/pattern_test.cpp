// Pattern: the sequence of the movements of one object, and the drawer of their paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay_kit/motion/pattern.h"
#include "gameplay_kit/motion/pattern_drawer.h"
#include "gameplay_kit/motion/pattern_movement.h"
#include "motion_support.h"
#include "platform/render/line_renderer.h"
#include "platform/runtime/log.h"
#include "support/engine_fixture.h"

using nlohmann::json;
using TBGameplay::Pattern;
using TBGameplay::PatternMovement;
using motiontest::Build;
using motiontest::Near;

namespace {

const json kLinear = {{"preset", "linear"}, {"from", {0, 0}}, {"to", {1, 1}}};

json Delay(float seconds) { return {{"type", "PatternMovement"}, {"m_type", "DELAY"}, {"m_duration", seconds}}; }
json Move(glm::vec3 from, glm::vec3 to, float seconds) {
    return {{"type", "PatternMovement"}, {"m_type", "POSITION"}, {"m_initial", {from.x, from.y, from.z}},
            {"m_end", {to.x, to.y, to.z}}, {"m_duration", seconds}, {"m_curve", kLinear}};
}

class PatternTest : public testsupport::EngineTest {
protected:
    Pattern* MakePattern(std::vector<json> movements, json pattern = json::object()) {
        pattern["type"] = "Pattern";
        movements.push_back(pattern);
        json object = {{"name", "Patterned"}, {"components", movements}};
        engine::SceneObject* o = Build(object.dump());
        return o ? o->GetComponent<Pattern>() : nullptr;
    }
    // "0" for movement 0 forwards, "2b" for movement 2 backwards.
    static std::string Step(const Pattern& p) {
        const PatternMovement* m = p.movement(p.current());
        return std::to_string(p.current()) + (m && m->internalReversed() ? "b" : "");
    }
};

TEST_F(PatternTest, MovementsPlayInOrderWrappingOrPingPonging) {
    // Three quarter-second delays and quarter-second frames: each frame ends one movement and
    // starts the next, so the sequence is read off frame by frame.
    struct Case {
        const char* what;
        bool pingpong;
        std::vector<std::string> order;  // started at scene start, then after each frame
    };
    const Case cases[] = {
        {"wrapping", false, {"0", "1", "2", "0", "1", "2", "0"}},
        // The last movement plays forwards then at once backwards; movement 0 backwards then forwards.
        {"ping-pong", true, {"0", "1", "2", "2b", "1b", "0b", "0", "1", "2", "2b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartEngine();
        Pattern* p = MakePattern({Delay(0.25f), Delay(0.25f), Delay(0.25f)}, {{"m_pingpong", c.pingpong}});
        ASSERT_TRUE(p);
        ASSERT_EQ(p->movementCount(), 3);
        std::vector<std::string> seen;
        eng().Step(0.125f);  // Start runs the first step; half of movement 0 passes
        seen.push_back(Step(*p));
        eng().Step(0.125f);  // movement 0 ends here
        for (size_t frame = 2; frame < c.order.size(); ++frame) {
            seen.push_back(Step(*p));
            eng().Step(0.25f);
        }
        seen.push_back(Step(*p));
        EXPECT_EQ(seen, c.order);
    }
}

TEST_F(PatternTest, TheStartOffsetSkipsOrEntersMovements) {
    // Durations 0.25, 0.5, 0.25. The offset is consumed against each chosen movement in turn.
    struct Case {
        const char* what;
        float offset;
        int started;
        float clock;  // the started movement's clock at once
    };
    const Case cases[] = {
        {"no offset: movement 0 from its start", 0, 0, 0},
        {"the first movement's duration: movement 1 from its start", 0.25f, 1, 0},
        {"a little more: 0.1 into movement 1", 0.35f, 1, 0.1f},
        {"past the first two: 0.15 into movement 2", 0.9f, 2, 0.15f},
        // Negative: -0.1 + 0.25 = 0.15, and movement 0 is tried again with it.
        {"negative: movement 0, 0.15 in", -0.1f, 0, 0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartEngine();
        Pattern* p = MakePattern({Delay(0.25f), Delay(0.5f), Delay(0.25f)}, {{"m_timeOffset", c.offset}, {"m_playOnStart", false}});
        p->PlayPattern();
        EXPECT_EQ(p->current(), c.started);
        EXPECT_TRUE(p->movement(c.started)->active());
        EXPECT_NEAR(p->movement(c.started)->timer(), c.clock, 1e-6f);
    }
}

TEST_F(PatternTest, EachOvershootStartsTheNextMovementWithoutLosingTime) {
    // Up 2 in 1 s, across 2 in 1 s, a 0.5 s rest, then again from 2.5 s. At 0.5 s half way up,
    // at 1.5 s half way across, at 2.25 s resting at (2, 2, 0), at 3 s half way up again, at 4 s
    // half way across again. Every frame length gives the same: each follower starts with the
    // overshoot of the movement before it and does not count that frame a second time.
    struct Probe {
        float time;
        glm::vec3 expected;
    };
    const Probe probes[] = {{0.5f, {0, 1, 0}}, {1.5f, {1, 2, 0}}, {2.25f, {2, 2, 0}}, {3.0f, {0, 1, 0}}, {4.0f, {1, 2, 0}}};
    for (float dt : {0.25f, 0.125f, 0.0625f, 0.03125f}) {
        SCOPED_TRACE("frames of " + std::to_string(dt) + " s");
        StartEngine();
        Pattern* p = MakePattern({Move({0, 0, 0}, {0, 2, 0}, 1), Move({0, 2, 0}, {2, 2, 0}, 1), Delay(0.5f)});
        float now = 0;
        for (const Probe& probe : probes) {
            while (now + dt <= probe.time + 1e-6f) {
                eng().Step(dt);
                now += dt;
            }
            EXPECT_TRUE(Near(p->transform()->localPosition(), probe.expected, 1e-4f)) << "at " << probe.time << " s";
        }
    }
}

TEST_F(PatternTest, OnlyZeroDurationMovementsGiveUpAfterOnePass) {
    for (bool pingpong : {false, true}) {
        SCOPED_TRACE(pingpong ? "ping-pong" : "wrapping");
        StartEngine();
        engine::LogCapture log;
        Pattern* p = MakePattern({Delay(0), Delay(0), Delay(0)}, {{"m_pingpong", pingpong}, {"m_timeOffset", 0.5}});
        eng().Step(0.25f);  // Start: the walk finds nothing to play and stops
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "no movement with a duration"), 1);
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(p->movement(i)->active());
    }
    // A pattern with no movements at all says so once.
    engine::LogCapture log;
    Pattern* empty = MakePattern({}, {{"m_playOnStart", false}});
    empty->PlayPattern();
    empty->PlayPattern();
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "no PatternMovement"), 1);
}

TEST_F(PatternTest, StopAndPlayStepThroughTheSequence) {
    Pattern* p = MakePattern({Move({0, 0, 0}, {0, 2, 0}, 1), Delay(1)}, {{"m_playOnStart", false}});
    p->StopPattern();  // nothing started yet: nothing to stop
    EXPECT_EQ(p->current(), -1);
    p->PlayPattern();
    eng().Step(0.25f);
    eng().Step(0.25f);
    p->StopPattern();
    EXPECT_FALSE(p->movement(0)->active());
    EXPECT_TRUE(Near(p->transform()->localPosition(), {0, 1, 0})) << "stopped where it was";
    p->PlayPattern();
    EXPECT_EQ(p->current(), 1) << "the next movement, not the stopped one again";
    EXPECT_TRUE(p->movement(1)->active());
    // PlayPattern while a movement runs starts the next one beside it; the running one still ends
    // and moves the sequence on.
    p->PlayPattern();
    EXPECT_EQ(p->current(), 0);
    EXPECT_TRUE(p->movement(0)->active());
    EXPECT_TRUE(p->movement(1)->active());
}

TEST_F(PatternTest, DrawerDrawsThePathsOfPositionMovements) {
    json object = {{"name", "Drawn"}, {"components", {Move({0, 0, 0}, {0, 2, 0}, 1), Delay(1), Move({1, 0, 0}, {1, 0, 3}, 1),
                                                      {{"type", "PatternDrawer"}, {"m_lineCurve", {{"keys", {{0, 0.2}, {1, 0.2}}}}}}}}};
    engine::SceneObject* o = Build(object.dump());
    eng().Step(0.25f);
    std::vector<engine::LineRenderer*> lines = o->GetComponentsInChildren<engine::LineRenderer>();
    ASSERT_EQ(lines.size(), 2u) << "one line per POSITION movement";
    EXPECT_EQ(lines[0]->gameObject()->name(), "LineRender");
    EXPECT_EQ(lines[0]->positions(), (std::vector<glm::vec3>{{0, 0, 0}, {0, 2, 0}}));
    EXPECT_EQ(lines[1]->positions(), (std::vector<glm::vec3>{{1, 0, 0}, {1, 0, 3}}));
    EXPECT_FLOAT_EQ(lines[0]->WidthAt(0.5f), 0.2f);
}

}  // namespace
