// Bodies: forces, constraints, kinematic motion, compound shapes, pose write-back and sleep.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object_api.h"
#include "physics_test_support.h"

using namespace engine;
using physics_test::ContactLog;

namespace {

class PhysicsBodyTest : public physics_test::PhysicsTest {};

// Pushes its body with a constant force in every FixedUpdate.
class Pusher : public Behaviour {
public:
    glm::vec3 force{0.0f};
    // Needs a Rigidbody on the same object. A force acts for one step only, so a steady push has
    // to be added anew each time.
    void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce(force); }
};

TEST_F(PhysicsBodyTest, ContinuousForceFollowsNewtonsLaw) {
    SceneObject* o = Ball("Pushed", {0, 0, 0});
    Rigidbody* rb = Body(o, false, false);
    rb->setMass(2.0f);
    o->AddComponent<Pusher>()->force = {4, 0, 0};  // a = 2
    Steps(100);                                    // 2 s
    EXPECT_NEAR(rb->velocity().x, 4.0f, 4.0f * 0.02f);
    // Exact motion gives 0.5 * 2 * 2² = 4. Updating velocity before position in 0.02 s steps gives
    // 4.04 instead, which the 0.08 tolerance allows.
    EXPECT_NEAR(o->transform()->position().x, 0.5f * 2.0f * 4.0f, 4.0f * 0.02f);
    EXPECT_FLOAT_EQ(rb->velocity().y, 0.0f);
}

TEST_F(PhysicsBodyTest, ForceModesChangeVelocityByTheirRule) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one 0.02 s step: mass 2, push 2
    };
    // Force gives 2 / 2 * 0.02 = 0.02 and Acceleration, which ignores mass, 2 * 0.02 = 0.04.
    // Impulse gives 2 / 2 = 1 without the time step, and VelocityChange is the push itself.
    const Case cases[] = {{ForceMode::Force, 0.02f}, {ForceMode::Acceleration, 0.04f}, {ForceMode::Impulse, 1.0f}, {ForceMode::VelocityChange, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // A fresh start for each mode, so that no velocity or body from the previous case takes
        // part.
        Restart();
        Rigidbody* rb = Body(Ball("B", {0, 0, 0}), false, false);
        rb->setMass(2.0f);
        Steps(1);
        rb->AddForce({2, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-5f);
    }
}

TEST_F(PhysicsBodyTest, FrozenXAndZKeepAFallingBallInLineOnASlope) {
    SceneObject* slope = Box("Slope", {0, 0, 0}, {10, 1, 10});
    // A positive turn about Z raises the +X side, so downhill is towards -X. The held ball can
    // only move vertically and must stop on the slope at its own x.
    slope->transform()->setEulerAngles({0, 0, 30});
    SceneObject* free = Ball("Free", {-1, 3, 0});
    Body(free);
    SceneObject* held = Ball("Held", {1, 3, 0.5f});
    Body(held)->setConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ);
    Steps(100);
    EXPECT_FLOAT_EQ(held->transform()->position().x, 1.0f);
    EXPECT_FLOAT_EQ(held->transform()->position().z, 0.5f);
    EXPECT_LT(held->transform()->position().y, 3.0f);     // it fell onto the slope
    EXPECT_LT(free->transform()->position().x, -2.0f);    // the free one rolled down it
}

TEST_F(PhysicsBodyTest, DragSlowsByOneOverOnePlusDragPerStep) {
    Rigidbody* rb = Body(Ball("B", {0, 0, 0}), false, false);
    rb->setDrag(1.0f);
    rb->setVelocity({10, 0, 0});
    Steps(50);
    // Each step divides by 1 + 1 * 0.02, which leaves about 3.715 after 50 steps. Exact
    // exponential decay would leave 3.679, so the tolerance tells the two rules apart.
    EXPECT_NEAR(rb->velocity().x, 10.0f / std::pow(1.02f, 50.0f), 1e-3f);
}

TEST_F(PhysicsBodyTest, KinematicBodyFollowsCodeAndPushesDynamicOnes) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject* pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
    Rigidbody* kin = Body(pusher, true);
    SceneObject* ball = Ball("Ball", {0, 0.5f, 0});
    Body(ball);
    Steps(5);
    for (int i = 0; i < 60; ++i) {
        // The target is built from the transform, so the box advances only if the previous move
        // was written back. Sixty moves of 0.05 take it from -2 to 1.
        kin->MovePosition(pusher->transform()->position() + glm::vec3(0.05f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-4f);  // MovePosition reached the transform
    EXPECT_NEAR(pusher->transform()->position().y, 0.5f, 1e-5f);  // gravity and contacts left it alone
    // The pusher's front face ends at 1.5 and the ball's radius is 0.5, so a ball still in contact
    // is near 2; the bound leaves room for the solver.
    EXPECT_GT(ball->transform()->position().x, 1.4f);              // pushed ahead of it
}

TEST_F(PhysicsBodyTest, SwitchingKinematicOffLetsTheBodyFall) {
    Rigidbody* rb = Body(Ball("Item", {0, 5, 0}), true);
    Steps(20);
    EXPECT_FLOAT_EQ(rb->transform()->position().y, 5.0f);
    rb->setIsKinematic(false);
    Steps(20);  // 0.4 s of free fall
    // Exact free fall over 0.4 s is 0.785 m. Summing it in 20 steps gives about 0.824, which is
    // why the tolerance is as wide as 0.05.
    EXPECT_NEAR(rb->transform()->position().y, 5.0f - 0.5f * 9.81f * 0.16f, 0.05f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.4f, 0.01f);
}

TEST_F(PhysicsBodyTest, ChildCollidersFormTheBodysShapeAndReportThemselves) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject* table = SceneObject::Create("Table");
    table->transform()->setPosition({0, 3, 0});
    // The table has a body but no collider of its own; its shape comes entirely from the legs
    // attached below.
    Body(table);
    // Placed on the floor, the log names the collider that touched it, which shows whether the
    // legs or the table are reported.
    auto* log = SceneObject::Find("Floor")->AddComponent<ContactLog>();
    for (float x : {-1.0f, 1.0f}) {
        SceneObject* leg = Box(x < 0 ? "LegL" : "LegR", {x, 3, 0}, {0.2f, 1, 0.2f});
        leg->transform()->SetParent(table->transform());
    }
    Steps(150);
    EXPECT_NEAR(table->transform()->position().y, 0.5f, 0.02f);  // stands on both legs
    // Euler angles come in 0..360: a hair below zero reads as 359.97, so compare them wrapped.
    auto signedZ = [&] { return std::remainder(table->transform()->eulerAngles().z, 360.0f); };
    EXPECT_NEAR(signedZ(), 0.0f, 0.5f);
    // The collider found is on a leg, yet it must name the body of its parent.
    EXPECT_EQ(table->GetComponentInChildren<BoxCollider>()->attachedRigidbody(), table->GetComponent<Rigidbody>());
    // Enters minus exits is 1 while the leg is in contact, however often it bounced before
    // settling.
    EXPECT_EQ(log->CountWith("CollisionEnter", "LegL") - log->CountWith("CollisionExit", "LegL"), 1);  // each leg is its own pair
    EXPECT_EQ(log->CountWith("CollisionEnter", "LegR") - log->CountWith("CollisionExit", "LegR"), 1);
    // A leg moved by code reshapes the body: shortened on the right, the table leans that way.
    table->transform()->GetChild(1)->setLocalPosition({1, 0.3f, 0});
    Steps(100);
    // The right leg now ends 0.3 higher than the left one. With the legs 2 apart that is a lean of
    // roughly atan(0.15), about 8.5 degrees, well within both bounds.
    float lean = signedZ();  // right side down: a small negative turn about Z
    EXPECT_LT(lean, -5.0f);
    EXPECT_GT(lean, -30.0f);
}

TEST_F(PhysicsBodyTest, ColliderSizeFollowsTheLossyScale) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform()->setLocalScale(glm::vec3(2.0f));
    SceneObject* ball = Ball("Ball", {0, 2, 0});
    ball->transform()->SetParent(parent->transform(), false);  // local pose kept: world scale 2
    Body(ball);
    Steps(100);
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.02f);  // radius 0.5 scaled by 2
    // The ball's local height is 0.5 by now, so the new scale lifts its centre to 1.5 just as its
    // radius grows to 1.5, and it stays on the floor without sinking in.
    parent->transform()->setLocalScale(glm::vec3(3.0f));           // grows it in place, then it settles
    Steps(100);
    EXPECT_NEAR(ball->transform()->position().y, 1.5f, 0.03f);
}

TEST_F(PhysicsBodyTest, RestingBodySleepsAndCodeMovingItWakesIt) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject* ball = Ball("Ball", {0, 0.5f, 0});
    Rigidbody* rb = Body(ball);
    Steps(200);
    EXPECT_TRUE(rb->IsSleeping());  // writing its pose back each step did not count as a move
    // Setting the transform is the only thing done to the body here, so this alone has to wake it
    // and let it fall from the new place.
    ball->transform()->setPosition({0, 3, 0});
    Steps(2);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(ball->transform()->position().y, 3.0f);
}

TEST_F(PhysicsBodyTest, RemovedSupportWakesWhatRestsOnIt) {
    SceneObject* gate = Box("Gate", {0, -0.5f, 0}, {4, 1, 4});
    SceneObject* ball = Ball("Ball", {0, 0.5f, 0});
    Rigidbody* rb = Body(ball);
    Steps(200);
    // The rest proves nothing unless the ball is asleep first, hence an assertion that ends the
    // test.
    ASSERT_TRUE(rb->IsSleeping());
    // The ball itself is not touched, so only the loss of its support can wake it. In 20 steps it
    // falls about 0.8 m, from 0.5 to below zero.
    gate->GetComponent<Collider>()->setEnabled(false);
    Steps(20);
    EXPECT_LT(ball->transform()->position().y, 0.0f);
    EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(PhysicsBodyTest, ChildBodyIsNotCarriedByItsParentBody) {
    SceneObject* parent = Ball("Parent", {0, 5, 0});
    Body(parent);
    SceneObject* child = Ball("Child", {3, 5, 0});
    child->transform()->SetParent(parent->transform());
    Body(child, false, false);
    Steps(30);
    // The parent falls about 1.8 m in 0.6 s. The child has its own body without gravity, so its
    // world position must hold although its parent transform moves.
    EXPECT_LT(parent->transform()->position().y, 3.5f);
    EXPECT_FLOAT_EQ(child->transform()->position().y, 5.0f);
    EXPECT_FLOAT_EQ(child->transform()->position().x, 3.0f);
}

TEST_F(PhysicsBodyTest, ContinuousModeStopsAFastSmallBallAtAThinWall) {
    // The discrete run is the control: it shows that the wall really can be skipped at this speed,
    // so the continuous result is due to the mode.
    for (CollisionDetectionMode mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        Restart();
        Box("Wall", {5, 0, 0}, {0.1f, 4, 4});
        Rigidbody* rb = Body(Ball("Bullet", {0, 0, 0}, 0.1f), false, false);
        rb->setCollisionDetectionMode(mode);
        // The ball would stand at 4 and then 6, with the wall from 4.95 to 5.05 between them, so
        // no step ends in an overlap.
        rb->setVelocity({100, 0, 0});  // 2 m per step
        Steps(10);
        if (mode == CollisionDetectionMode::Discrete) EXPECT_GT(rb->transform()->position().x, 6.0f) << "tunnels through";
        else EXPECT_LT(rb->transform()->position().x, 5.0f);
    }
}

TEST_F(PhysicsBodyTest, GravityIsSettableAndUseGravityIsPerBody) {
    EXPECT_EQ(Physics::gravity(), glm::vec3(0, -9.81f, 0));
    Rigidbody* floating = Body(Ball("Floating", {0, 0, 0}), false, false);
    Rigidbody* falling = Body(Ball("Falling", {5, 0, 0}));
    // Set after both bodies exist, so the new value must reach bodies already in the world. One
    // second at 5 along Z gives the expected velocity of 5.
    Physics::setGravity({0, 0, 5});
    Steps(50);
    EXPECT_NEAR(falling->velocity().z, 5.0f, 1e-3f);
    EXPECT_EQ(floating->velocity(), glm::vec3(0.0f));
}

}  // namespace
