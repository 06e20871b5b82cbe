// Which pairs report, when enter / stay / exit come, and what filters them.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/physics/physics.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"
#include "platform/scene/project_settings.h"
#include "physics_test_support.h"

using namespace engine;
using physics_test::ContactLog;

namespace {

enum class Kind { Static, Kinematic, Dynamic };
const char* Name(Kind k) { return k == Kind::Static ? "static" : k == Kind::Kinematic ? "kinematic" : "dynamic"; }

struct Side {
    Kind kind;
    bool trigger;
};
enum class Report { None, Trigger, Collision };
enum class Ending { Separate, Disable, Deactivate, Destroy };

// Names the other side's body in every collision stay it hears.
class BodyNames : public Behaviour {
public:
    std::vector<std::string> bodies;
    void OnCollisionStay(const Collision& c) override { bodies.push_back(c.rigidbody ? c.rigidbody->gameObject()->name() : "none"); }
};

class PhysicsEventsTest : public physics_test::PhysicsTest {
protected:
    // Unit boxes side by side without gravity: a trigger pair overlaps by 1 cm, a solid pair just
    // touches (an overlap would push the bodies apart).
    SceneObject* Make(const std::string& name, Side s, float x) {
        SceneObject* o = Box(name, {x, 0, 0}, glm::vec3(1.0f), s.trigger);
        if (s.kind != Kind::Static) Body(o, s.kind == Kind::Kinematic, false);
        return o;
    }
};

TEST_F(PhysicsEventsTest, EligibilityEnterStayAndEveryKindOfExit) {
    struct Case {
        Side a, b;
        Report report;
    };
    const Case cases[] = {
        {{Kind::Static, true}, {Kind::Static, false}, Report::None},
        {{Kind::Static, true}, {Kind::Kinematic, false}, Report::Trigger},
        {{Kind::Static, true}, {Kind::Dynamic, false}, Report::Trigger},
        {{Kind::Kinematic, true}, {Kind::Static, false}, Report::Trigger},
        {{Kind::Dynamic, true}, {Kind::Static, false}, Report::Trigger},
        {{Kind::Static, true}, {Kind::Static, true}, Report::None},
        {{Kind::Static, true}, {Kind::Kinematic, true}, Report::Trigger},  // trigger vs trigger: one body is enough
        {{Kind::Static, false}, {Kind::Static, false}, Report::None},
        {{Kind::Static, false}, {Kind::Kinematic, false}, Report::None},
        {{Kind::Kinematic, false}, {Kind::Kinematic, false}, Report::None},
        {{Kind::Static, false}, {Kind::Dynamic, false}, Report::Collision},
        {{Kind::Kinematic, false}, {Kind::Dynamic, false}, Report::Collision},
        {{Kind::Dynamic, false}, {Kind::Dynamic, false}, Report::Collision},
    };
    const Ending endings[] = {Ending::Separate, Ending::Disable, Ending::Deactivate, Ending::Destroy};
    for (const Case& c : cases) {
        for (Ending ending : endings) {
            SCOPED_TRACE(std::string(Name(c.a.kind)) + (c.a.trigger ? " trigger" : " collider") + " vs " + Name(c.b.kind) +
                         (c.b.trigger ? " trigger" : " collider") + ", ending " + std::to_string(int(ending)));
            Restart();
            SceneObject* a = Make("A", c.a, 0.0f);
            SceneObject* b = Make("B", c.b, c.a.trigger || c.b.trigger ? 0.99f : 1.0f);
            auto* logA = a->AddComponent<ContactLog>();
            auto* logB = b->AddComponent<ContactLog>();
            const std::string prefix = c.report == Report::Trigger ? "Trigger" : "Collision";
            Steps(10);
            if (c.report == Report::None) {
                EXPECT_TRUE(logA->calls.empty());
                EXPECT_TRUE(logB->calls.empty());
                continue;
            }
            for (ContactLog* log : {logA, logB}) {
                EXPECT_EQ(log->Count(prefix + "Enter"), 1);
                EXPECT_EQ(log->Count(prefix + "Stay"), 9);  // every step after the first
                EXPECT_EQ(log->calls.front().what, prefix + "Enter");
            }
            EXPECT_EQ(logA->calls.front().other, "B");
            EXPECT_EQ(logB->calls.front().other, "A");
            switch (ending) {
                case Ending::Separate: b->transform()->setPosition({5, 0, 0}); break;
                case Ending::Disable: b->GetComponent<Collider>()->setEnabled(false); break;
                case Ending::Deactivate: b->SetActive(false); break;
                case Ending::Destroy: Destroy(b); break;
            }
            Steps(3);
            EXPECT_EQ(logA->Count(prefix + "Exit"), 1);
            EXPECT_EQ(logA->Count(prefix + "Stay"), ending == Ending::Destroy ? 10 : 9);  // destroyed at the end of the frame
            EXPECT_EQ(logA->calls.back().what, prefix + "Exit");
            if (ending == Ending::Separate || ending == Ending::Disable) EXPECT_EQ(logB->Count(prefix + "Exit"), 1);
        }
    }
}

TEST_F(PhysicsEventsTest, KinematicBodyMovedByCodeEntersAndLeavesOnTheExactStep) {
    Box("Gate", {0, 0, 0}, glm::vec3(1.0f), true);
    SceneObject* ball = Ball("Ball", {-2.05f, 0, 0});
    Body(ball, true);
    auto* log = ball->AddComponent<ContactLog>();
    for (int i = 0; i < 40; ++i) {
        ball->transform()->Translate({0.1f, 0, 0}, true);
        Steps(1);
    }
    ASSERT_EQ(log->Count("TriggerEnter"), 1);
    ASSERT_EQ(log->Count("TriggerExit"), 1);
    // Sphere (r 0.5) and box (half 0.5) overlap while |x| < 1.
    EXPECT_NEAR(log->First("TriggerEnter")->position.x, -0.95f, 1e-4f);
    EXPECT_NEAR(log->First("TriggerExit")->position.x, 1.05f, 1e-4f);
    EXPECT_EQ(log->Count("TriggerStay"), 19);
}

TEST_F(PhysicsEventsTest, DynamicBodyOnStaticFloorKeepsOneContactAndItsNormal) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    SceneObject* ball = Ball("Ball", {0, 2, 0});
    Body(ball);
    auto* log = ball->AddComponent<ContactLog>();
    Steps(60);
    ASSERT_EQ(log->Count("CollisionEnter"), 1);
    EXPECT_EQ(log->Count("CollisionExit"), 0);
    EXPECT_GE(log->First("CollisionEnter")->contacts, 1);
    EXPECT_NEAR(log->First("CollisionEnter")->normal.y, 1.0f, 1e-3f);  // from the floor towards the ball
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsEventsTest, LayerMatrixFiltersPairsAndRuntimeLayerChangesCount) {
    const int items = LayerMask::NameToLayer("DropItem");
    Physics::IgnoreLayerCollision(items, 0);
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Box("Zone", {0, 5, 0}, {2, 2, 2}, true);
    SceneObject* through = Ball("Through", {0, 5, 0});
    through->setLayer(items);
    Body(through);
    auto* throughLog = through->AddComponent<ContactLog>();
    SceneObject* stays = Ball("Stays", {3, 1, 0});
    Body(stays);
    auto* staysLog = stays->AddComponent<ContactLog>();
    Steps(100);
    EXPECT_TRUE(throughLog->calls.empty());
    EXPECT_LT(through->transform()->position().y, -5.0f);  // fell through the floor
    EXPECT_EQ(staysLog->Count("CollisionEnter"), 1);
    // Moving the resting ball to the ignored layer ends its contact and lets it fall.
    stays->setLayer(items);
    Steps(30);
    EXPECT_EQ(staysLog->Count("CollisionExit"), 1);
    EXPECT_LT(stays->transform()->position().y, 0.0f);
}

TEST_F(PhysicsEventsTest, CallbacksMayDestroyAndDisableWhatTheyTouch) {
    // A kill zone destroying what enters, and a trigger switching itself off on its first contact.
    class Killer : public Behaviour {
        void OnTriggerEnter(Collider* other) override { Destroy(other->gameObject()); }
    };
    class OneShot : public Behaviour {
        void OnTriggerEnter(Collider*) override { GetComponent<Collider>()->setEnabled(false); }
    };
    Box("KillZone", {0, 0, 0}, {4, 1, 4}, true)->AddComponent<Killer>();
    SceneObject* shot = Box("OneShot", {0, 3, 0}, {4, 0.5f, 4}, true);
    shot->AddComponent<OneShot>();
    auto* shotLog = shot->AddComponent<ContactLog>();
    std::vector<Ref<SceneObject>> balls;
    for (int i = 0; i < 5; ++i) {
        SceneObject* b = Ball(fmt::format("B{}", i), {float(i) * 0.7f - 1.4f, 4, 0}, 0.3f);
        Body(b);
        balls.emplace_back(b);
    }
    Steps(80);
    for (auto& b : balls) EXPECT_FALSE(b) << "a ball survived the kill zone";
    // All five reached it on the same step; it went off during the first call, so the other four
    // never entered and hear no exit either.
    EXPECT_EQ(shotLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(shotLog->Count("TriggerExit"), 1);
}

TEST_F(PhysicsEventsTest, DestroyedObjectsTellTheSurvivorsOnlyAndSleepingPairsRest) {
    // Counts exits into a number that outlives it.
    class ExitCounter : public Behaviour {
    public:
        int* exits = nullptr;
        void OnTriggerExit(Collider*) override { ++*exits; }
    };
    int counterExits = 0, ballExits = 0;
    SceneObject* level = SceneObject::Create("Level");
    SceneObject* counter = Box("Counter", {0, 0, 0}, {4, 4, 4}, true);
    counter->transform()->SetParent(level->transform());
    auto* log = counter->AddComponent<ContactLog>();
    counter->AddComponent<ExitCounter>()->exits = &counterExits;
    SceneObject* a = Ball("A", {-1, 0, 0});
    SceneObject* b = Ball("B", {1, 0, 0});
    for (SceneObject* o : {a, b}) {
        Body(o, true);
        o->transform()->SetParent(level->transform());
    }
    b->AddComponent<ExitCounter>()->exits = &ballExits;
    Steps(2);
    ASSERT_EQ(log->Count("TriggerEnter"), 2);
    Destroy(a);  // the counter survives it and hears the exit
    Steps(1);
    EXPECT_EQ(log->CountWith("TriggerExit", "A"), 1);
    EXPECT_EQ(counterExits, 1);
    Destroy(level);  // counter and ball go in the same pass: nobody is called
    Steps(1);
    EXPECT_EQ(counterExits, 1);
    EXPECT_EQ(ballExits, 0);

    // A ball resting on the floor falls asleep: its contact stays entered but quiet until it wakes.
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    SceneObject* ball = Ball("Ball", {0, 0.5f, 0});
    Rigidbody* rb = Body(ball);
    auto* ballLog = ball->AddComponent<ContactLog>();
    Steps(200);
    ASSERT_TRUE(rb->IsSleeping());
    const int stays = ballLog->Count("CollisionStay");
    Steps(10);
    EXPECT_EQ(ballLog->Count("CollisionStay"), stays);
    EXPECT_EQ(ballLog->Count("CollisionExit"), 0);
    rb->WakeUp();
    Steps(1);
    EXPECT_EQ(ballLog->Count("CollisionStay"), stays + 1);
    EXPECT_EQ(ballLog->Count("CollisionEnter"), 1);
}

}  // namespace

TEST_F(PhysicsEventsTest, WhatHappensToOneSleeperReachesItAloneAndTheOthersRest) {
    // Two balls asleep on floors of their own; one of them is disturbed. It hears what changed at
    // once; the other one's contact stays entered and quiet.
    enum class Disturb { Force, Teleport, DropOnIt, FloorMovedAway, FloorDisabled };
    struct Case {
        const char* name;
        Disturb how;
        const char* heard;  // the call the disturbed ball must hear, from the other's name below
        const char* from;
    };
    const Case cases[] = {{"pushed up by a force", Disturb::Force, "CollisionExit", "FloorA"},
                          {"put elsewhere by code", Disturb::Teleport, "CollisionExit", "FloorA"},
                          {"hit by a falling ball", Disturb::DropOnIt, "CollisionEnter", "Falling"},
                          {"its floor moved out of reach", Disturb::FloorMovedAway, "CollisionExit", "FloorA"},
                          {"its floor's collider disabled", Disturb::FloorDisabled, "CollisionExit", "FloorA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SceneObject* floorA = Box("FloorA", {0, -0.5f, 0}, {4, 1, 4});
        Box("FloorB", {20, -0.5f, 0}, {4, 1, 4});
        SceneObject* a = Ball("A", {0, 0.5f, 0});
        SceneObject* b = Ball("B", {20, 0.5f, 0});
        Rigidbody* ra = Body(a);
        Rigidbody* rbB = Body(b);
        auto* logA = a->AddComponent<ContactLog>();
        auto* logB = b->AddComponent<ContactLog>();
        Steps(200);
        ASSERT_TRUE(ra->IsSleeping());
        ASSERT_TRUE(rbB->IsSleeping());
        ASSERT_EQ(logA->CountWith("CollisionEnter", "FloorA"), 1);
        const size_t callsB = logB->calls.size();
        const int staysA = logA->Count("CollisionStay");
        Steps(5);
        EXPECT_EQ(logA->Count("CollisionStay"), staysA);  // asleep: quiet

        switch (c.how) {
            case Disturb::Force: ra->AddForce({0, 2000, 0}); break;
            case Disturb::Teleport: a->transform()->setPosition({0, 5, 0}); break;
            case Disturb::DropOnIt: Body(Ball("Falling", {0, 3, 0})); break;
            case Disturb::FloorMovedAway: floorA->transform()->setPosition({0, -10, 0}); break;
            case Disturb::FloorDisabled: floorA->GetComponent<BoxCollider>()->setEnabled(false); break;
        }
        Steps(c.how == Disturb::DropOnIt ? 60 : 3);
        EXPECT_EQ(logA->CountWith(c.heard, c.from), 1);
        if (c.how == Disturb::DropOnIt) EXPECT_EQ(logA->CountWith("CollisionExit", "FloorA"), 0);  // pressed on, not lifted
        EXPECT_EQ(logB->calls.size(), callsB);
        EXPECT_TRUE(rbB->IsSleeping());
    }
}

namespace {

// Who hears a contact and the body a collision names are found again when components come and go
// while the contact lasts.
TEST_F(PhysicsEventsTest, CallsFollowComponentsThatComeAndGoDuringAContact) {
    // A ball rides a platform that code lifts a little every frame, so the contact never rests.
    // The platform's collider is on a child of the object with its body.
    SceneObject* lift = SceneObject::Create("Lift");
    Body(lift, true, false);
    SceneObject* deck = Box("Deck", {0, 0, 0}, {4, 1, 4});
    deck->transform()->SetParent(lift->transform());
    SceneObject* ball = Ball("Ball", {0, 1.0f, 0});
    Body(ball);
    auto ride = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            lift->transform()->setPosition(lift->transform()->position() + glm::vec3(0, 0.01f, 0));
            Steps(1);
        }
    };
    ride(20);  // nobody listens yet
    auto* names = ball->AddComponent<BodyNames>();
    ride(10);
    ASSERT_GE(names->bodies.size(), 5u) << "a behaviour added during the contact hears its stays";
    for (const std::string& n : names->bodies) EXPECT_EQ(n, "Lift");
    names->bodies.clear();
    DestroyImmediate(lift->GetComponent<Rigidbody>());
    ride(5);
    ASSERT_FALSE(names->bodies.empty());
    for (const std::string& n : names->bodies) EXPECT_EQ(n, "none") << "the deck has no body any more";
    names->bodies.clear();
    Body(lift, true, false);
    ride(10);
    ASSERT_FALSE(names->bodies.empty());
    EXPECT_EQ(names->bodies.back(), "Lift");
}

}  // namespace
