// Bodies moved by code from per-frame hooks: the velocity the simulation sees at any frame rate,
// and trigger pairs that stay entered while a body rests or creeps inside.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "platform/scene/object_api.h"
#include "physics_test_support.h"

using namespace engine;
using physics_test::ContactLog;

namespace {

// Moves its object by a fixed velocity in every Update, as a belt carries an item; the first
// trigger it enters lets the body go (it turns dynamic and the carrying stops).
class Carrier : public Behaviour {
public:
    glm::vec3 velocity{0.0f};
    bool carrying = true;
    bool releaseOnTrigger = true;
    void Update() override {
        if (carrying) transform()->setPosition(transform()->position() + velocity * Time::deltaTime());
    }
    void OnTriggerEnter(Collider*) override {
        if (!carrying || !releaseOnTrigger) return;
        carrying = false;
        GetComponent<Rigidbody>()->setIsKinematic(false);
    }
};

class PhysicsMotionTest : public physics_test::PhysicsTest {
protected:
    // A frame of dt seconds, spread by up to +-jitter of it (seeded).
    void Frame(float dt, float jitter) {
        float scale = jitter > 0.0f ? Random::Range(1.0f - jitter, 1.0f + jitter) : 1.0f;
        m_engine->Step(dt * scale);
    }
};

TEST_F(PhysicsMotionTest, BodyMovedEveryFrameHasTheVelocityOfItsMotionAndKeepsItWhenReleased) {
    struct Case {
        float fps;
        float jitter;
    };
    const Case cases[] = {{20, 0}, {24, 0}, {45, 0}, {60, 0}, {144, 0}, {20, 0.3f}, {60, 0.3f}, {144, 0.3f}};
    const glm::vec3 speed(2.5f, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fps) + " fps, jitter " + std::to_string(c.jitter));
        Restart();
        Box("Release", {4.0f, 0, 0}, {0.5f, 2, 2}, true);
        SceneObject* box = Box("Box", {0, 0, 0}, glm::vec3(0.5f));
        Rigidbody* rb = Body(box, true, false);
        auto* carrier = box->AddComponent<Carrier>();
        carrier->velocity = speed;
        const float dt = 1.0f / c.fps;
        // Carried: after the first few steps every step sees the belt's speed.
        float worst = 0.0f;
        while (carrier->carrying && Time::time() < 5.0f) {
            Frame(dt, c.jitter);
            if (carrier->carrying && Time::time() > 0.1f) worst = std::max(worst, glm::length(rb->velocity() - speed));
        }
        ASSERT_FALSE(carrier->carrying) << "never reached the release trigger";
        EXPECT_LT(worst, 0.02f * speed.x);
        // Released: a free body flies on with the speed it was carried at.
        for (int i = 0; i < 10; ++i) Frame(dt, c.jitter);
        EXPECT_NEAR(rb->velocity().x, speed.x, 0.02f * speed.x);
        EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-4f);
        // It left the release trigger where the carried transform was, not behind or ahead of it.
        EXPECT_NEAR(box->transform()->position().x, 3.5f + speed.x * (Time::time() - 1.4f), 0.25f);
    }
}

// A stalled frame counts only the maximum frame time: the game slows down for it, and the carried
// body neither jumps nor speeds up.
TEST_F(PhysicsMotionTest, StalledFrameCountsTheMaximumFrameTimeAndLaunchesNothing) {
    Time::setMaximumDeltaTime(0.1f);
    SceneObject* box = Box("Box", {0, 0, 0}, glm::vec3(0.5f));
    Rigidbody* rb = Body(box, true, false);
    const glm::vec3 speed(2.5f, 0, 0);
    box->AddComponent<Carrier>()->velocity = speed;
    for (int i = 0; i < 30; ++i) m_engine->Step(1.0f / 60.0f);
    const float before = box->transform()->position().x;
    m_engine->Step(0.75f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.75f);
    EXPECT_NEAR(box->transform()->position().x - before, speed.x * 0.1f, 1e-4f);
    for (int i = 0; i < 3; ++i) {
        m_engine->Step(1.0f / 60.0f);
        EXPECT_NEAR(rb->velocity().x, speed.x, 0.02f * speed.x);
    }
}

TEST_F(PhysicsMotionTest, BodyRestingOrCreepingInsideATriggerForTenThousandStepsNeverLeaves) {
    enum class Motion { Still, SameSpot, Creep, Dynamic };
    struct Case {
        const char* name;
        Motion motion;
        float fps;
    };
    const Case cases[] = {{"kinematic, untouched", Motion::Still, 60},
                          {"kinematic, put back on its spot every frame", Motion::SameSpot, 144},
                          {"kinematic, carried slowly along", Motion::Creep, 144},
                          {"kinematic, carried slowly along", Motion::Creep, 50},
                          {"dynamic, resting on the floor (asleep)", Motion::Dynamic, 144}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.fps) + " fps");
        Restart();
        // A long, low trigger over a belt surface, as the toy belt has, and a ball well inside it.
        Box("Surface", {0, -0.25f, 0}, {1.6f, 0.5f, 30.5f});
        SceneObject* volume = Box("Volume", {0, 0.35f, 0}, {1.6f, 0.9f, 30.5f}, true);
        auto* volumeLog = volume->AddComponent<ContactLog>();
        SceneObject* ball = Ball("Ball", {0, 0.37f, -1.25f}, 0.36f);  // creeps past the volume's centre
        Body(ball, c.motion != Motion::Dynamic);
        auto* log = ball->AddComponent<ContactLog>();
        if (c.motion == Motion::Creep || c.motion == Motion::SameSpot) {
            auto* carrier = ball->AddComponent<Carrier>();
            carrier->releaseOnTrigger = false;
            if (c.motion == Motion::Creep) carrier->velocity = {0, 0, 0.0125f};  // 2.5 m over the run
        }
        const long long startSteps = 10000;
        const float dt = 1.0f / c.fps;
        for (float t = 0; t < startSteps * Time::fixedDeltaTime(); t += dt) m_engine->Step(dt);
        EXPECT_EQ(log->Count("TriggerEnter"), 1);
        EXPECT_EQ(log->Count("TriggerExit"), 0);
        EXPECT_EQ(volumeLog->Count("TriggerExit"), 0);
        if (c.motion == Motion::Dynamic) {
            EXPECT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
        } else {
            EXPECT_GE(log->Count("TriggerStay"), startSteps - 2);  // every step: kinematic bodies never rest
        }
    }
}

// A trigger on a child of a carried body trails with the body, and still follows its own moves
// relative to it: moved sideways onto a marker it enters it, moved back it leaves.
TEST_F(PhysicsMotionTest, TriggerOnACarriedBodyFollowsItsOwnMovesRelativeToTheBody) {
    SceneObject* cart = Box("Cart", {0, 0, 0}, glm::vec3(0.5f));
    Body(cart, true, false);
    auto* carrier = cart->AddComponent<Carrier>();
    carrier->velocity = {1.0f, 0, 0};
    carrier->releaseOnTrigger = false;
    SceneObject* sensor = Box("Sensor", {0, 0, 0}, glm::vec3(0.5f), true);
    sensor->transform()->SetParent(cart->transform());
    SceneObject* marker = Box("Marker", {2.0f, 0, 3.0f}, {6.0f, 1.0f, 1.0f});
    auto* log = marker->AddComponent<ContactLog>();
    Steps(20);
    EXPECT_TRUE(log->calls.empty());
    sensor->transform()->setLocalPosition({0, 0, 3.0f});
    Steps(20);  // still carried: the body's pose changes every step, the sensor's offset once
    EXPECT_EQ(log->CountWith("TriggerEnter", "Sensor"), 1);
    EXPECT_GE(log->CountWith("TriggerStay", "Sensor"), 15);
    EXPECT_EQ(log->Count("TriggerExit"), 0);
    sensor->transform()->setLocalPosition({0, 0, 0});
    Steps(5);
    EXPECT_EQ(log->CountWith("TriggerExit", "Sensor"), 1);
    carrier->carrying = false;  // the cart stops; the sensor moves while the body still replays its last frame
    Steps(1);
    sensor->transform()->setLocalPosition({0, 0, 3.0f});
    Steps(5);
    EXPECT_EQ(log->CountWith("TriggerEnter", "Sensor"), 2);
}

}  // namespace
