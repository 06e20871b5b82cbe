// Belts: cog speeds, the toy belt's ramps and gate timer, the carried item's contact rules, and
// items riding real belts under physics.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

#include "conveyor_fixture.h"
#include "game/conveyor/conveyer_belt.h"
#include "game/conveyor/conveyer_belt_item.h"
#include "game/conveyor/toy_conveyer_belt.h"
#include "game/drop_items/drop_item.h"
#include "game/spawners/ball_spawner.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/time.h"
#include "platform/scene/object_api.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_manager.h"

using nlohmann::json;
using testsupport::ConveyorTest;

namespace {

// nlohmann turns a brace list into an object only when every element is a two-element list
// starting with a string. The outer braces therefore make an object, while {x, y, z} stays an
// array; keep this nesting when editing the builders below.
json At(float x, float y, float z) { return {{"position", {x, y, z}}}; }

// A kinematic carried item: a 0.5 cube with its body, collider and DropItem on one object.
json ItemJson(float x, float y, float z, bool kinematic = true) {
    // The frozen axes give the rule table something to see cleared. They do not hold back a
    // kinematic body, which still rides along z in the physics test.
    return {{"name", "Item"}, {"tag", "DropItem"}, {"transform", At(x, y, z)},
            {"components", {{{"type", "Rigidbody"}, {"isKinematic", kinematic}, {"constraints", {"FreezePositionX", "FreezePositionZ"}}},
                            {{"type", "BoxCollider"}, {"size", {0.5, 0.5, 0.5}}},
                            {{"type", "DropItem"}}}}};
}

// A belt of the given speed whose trigger volume is a 2 x 1 x length box starting at z0.
json BeltJson(glm::vec3 speed, float z0, float length, const char* type = "ConveyerBelt") {
    // The object stays at the origin and only the box is shifted. With z0 = -1 and length 4 the
    // center is at z = 1 and the volume reaches from -1 to 3; in height it spans y = 0 to 1.
    return {{"name", "Belt"}, {"tag", "ConveyerBelt"}, {"transform", At(0, 0, 0)},
            {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", {0, 0.5, z0 + length / 2}}, {"size", {2, 1, length}}},
                            {{"type", type}, {"m_moveSpeed", {speed.x, speed.y, speed.z}}}}}};
}

}  // namespace

// ---- cogs ----

TEST_F(ConveyorTest, CogsTurnWithBeltSpeedAboveTheStopThreshold) {
    struct Case { glm::vec3 speed; float expected; };
    // Cogs turn at the length of the belt speed times the scale of 2, and stand still up to and
    // including a length of 0.05. The speed (3, 0, 4) has length 5 and gives 10.
    const Case cases[] = {
        {{0, 0, 0}, 0.0f},
        {{0.03f, 0.04f, 0}, 0.0f},  // length exactly 0.05: stopped
        {{0, 0, 0.05f}, 0.0f},
        {{0, 0, 0.06f}, 0.06f * 2.0f},
        {{3, 0, 4}, 5.0f * 2.0f},
    };
    for (const Case& c : cases) {
        // Both cogs begin at speed 7, which no row expects, so a belt that left them alone would
        // fail even the rows that expect 0.
        engine::SceneObject* belt = Build({{"name", "Belt"}, {"tag", "ConveyerBelt"},
            {"components", {{{"type", "ConveyerBelt"}, {"m_moveSpeed", {c.speed.x, c.speed.y, c.speed.z}},
                             {"m_cogAnimators", {"#cogA", "#cogB"}}, {"m_cogRotSpeedScale", 2.0}}}},
            {"children", {{{"name", "CogA"}, {"id", "cogA"}, {"components", {{{"type", "Animator"}, {"speed", 7}}}}},
                          {{"name", "CogB"}, {"id", "cogB"}, {"components", {{{"type", "Animator"}, {"speed", 7}}}}}}}});
        Frames(1);
        for (auto* cog : belt->GetComponentsInChildren<engine::Animator>())
            EXPECT_FLOAT_EQ(cog->speed(), c.expected) << "belt speed " << glm::length(c.speed);
        engine::DestroyImmediate(belt);
    }
}

// ---- the toy belt ----

class ToyBeltTest : public ConveyorTest {
protected:
    void SetUp() override {
        ConveyorTest::SetUp();
        settings->minGateOpenTime = 0.5f;  // 32 frames of 1/64 s
        // Per frame the speed may rise by 8/64 = 0.125 and fall by 4/64 = 0.0625, so reaching 4
        // takes 32 frames and stopping from 4 takes 64. Both steps are exact in binary, which is
        // why some checks can compare vectors for equality.
        engine::SceneObject* o = Build({{"name", "ToyBelt"}, {"tag", "ConveyerBelt"},
            {"components", {{{"type", "ToyConveyerBelt"}, {"m_moveSpeed", {0, 0, 4}}, {"m_rampUpSpeed", 8}, {"m_rampDownSpeed", 4}}}}});
        belt = o->GetComponent<ToyConveyerBelt>();
        Frames(1);  // Start: working speed saved, belt stopped
    }
    float Speed() const { return glm::length(belt->GetMoveSpeed()); }
    ToyConveyerBelt* belt = nullptr;
};

TEST_F(ToyBeltTest, StartsStoppedThenRampsUpWhileHeldWithoutOvershoot) {
    EXPECT_EQ(belt->GetMoveSpeed(), glm::vec3(0.0f));
    EXPECT_EQ(belt->savedMoveSpeed(), glm::vec3(0, 0, 4));
    Press();
    Frames(1);
    EXPECT_FLOAT_EQ(Speed(), 8.0f / 64);  // at most m_rampUpSpeed x dt per frame
    EXPECT_TRUE(belt->openGates());
    Frames(40);  // 4 / (8/64) = 32 frames to full speed
    EXPECT_EQ(belt->GetMoveSpeed(), glm::vec3(0, 0, 4));
    EXPECT_FLOAT_EQ(belt->openGateTimer(), kFrame);  // reset every held frame, then one frame counted
}

TEST_F(ToyBeltTest, KeepsDrivingForTheGateTimeAfterReleaseThenSlowsToAStop) {
    Press();
    // More than the 32 frames of the ramp, so the speed sits at its limit and stays level until
    // slowing begins.
    Frames(40);
    Release();
    // The timer counts up from the release; driving ends on the first frame it is past 0.5 s.
    // The last held frame already counted one frame, so after 31 more the timer is exactly 0.5 s.
    Frames(31);
    EXPECT_FLOAT_EQ(belt->openGateTimer(), 0.5f);
    EXPECT_TRUE(belt->openGates()) << "not past the gate time yet";
    EXPECT_FLOAT_EQ(Speed(), 4.0f);
    Frames(1);
    EXPECT_FALSE(belt->openGates());
    // The frame that closes the gates still drives; slowing starts on the one after it. A change
    // in the order of these steps inside the belt's update would show up here.
    EXPECT_FLOAT_EQ(Speed(), 4.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Speed(), 4.0f - 4.0f / 64);  // m_rampDownSpeed x dt per frame
    // With the frame before, 81 frames of slowing against the 64 needed: the speed has to stop at
    // exactly zero and not swing into reverse.
    Frames(80);
    EXPECT_EQ(belt->GetMoveSpeed(), glm::vec3(0.0f));
}

TEST_F(ToyBeltTest, TapsAndRepressesDriveAsExpected) {
    // A press and release arriving between two frames still drive for the whole gate time.
    Press();
    Release();
    // This frame already counts toward the gate time, so with the 31 that follow the timer reads
    // 32/64 = 0.5 s, and the 33rd frame closes the gates.
    Frames(1);
    EXPECT_TRUE(belt->openGates());
    EXPECT_GT(Speed(), 0.0f);
    Frames(31);
    EXPECT_TRUE(belt->openGates()) << "timer at 0.5 s";
    Frames(1);
    EXPECT_FALSE(belt->openGates());

    // A new press while stopping drives again from the current speed.
    Frames(4);
    float slowing = Speed();
    ASSERT_GT(slowing, 0.0f);
    ASSERT_LT(slowing, 4.0f);
    Press();
    Frames(1);
    EXPECT_TRUE(belt->openGates());
    EXPECT_FLOAT_EQ(Speed(), slowing + 8.0f / 64);
}

TEST_F(ToyBeltTest, ZeroGateTimeStopsDrivingOnTheFirstFrameAfterRelease) {
    // Changed after the belt has had its first frame, so the belt must not keep the gate time it
    // could have read at Start.
    settings->minGateOpenTime = 0.0f;
    Press();
    Frames(3);
    Release();
    Frames(1);
    EXPECT_FALSE(belt->openGates());
    // Taken after the frame that closed the gates, because only the next frame begins to slow the
    // belt.
    float atRelease = Speed();
    Frames(1);
    EXPECT_LT(Speed(), atRelease);
}

TEST_F(ToyBeltTest, DestroyedBeltLeavesNoHandlersBehind) {
    TouchAreaInput* input = gm->GetTouchAreaInput();
    // The counts of one come first: without them the zeros below would also pass for a belt that
    // never subscribed.
    ASSERT_EQ(input->MouseDownEvents.Count(), 1);
    ASSERT_EQ(input->MouseUpEvents.Count(), 1);
    // The input object outlives the belt, so a handler left behind would be called on a destroyed
    // belt at the next press.
    engine::DestroyImmediate(belt->gameObject());
    EXPECT_EQ(input->MouseDownEvents.Count(), 0);
    EXPECT_EQ(input->MouseUpEvents.Count(), 0);
    Press();  // reaches nobody
    Frames(1);
}

// ---- the carried item's contact rules ----

// The contact under test, made by real bodies in the stepped engine: the other object is a trigger
// volume laid over the item, or a loose box (a body of its own) resting on it; it is met, stayed in
// for a step, or left by moving it away.
namespace {

enum class Contact { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

struct ContactRule {
    const char* what;
    Contact contact;
    const char* tag = "Untagged";  // the other object's
    const char* name = "X";
    bool otherIsBelt = false;      // the other object carries a belt component
    bool ballSpawner = false;      // a ball spawner is in the scene
    bool carried = false;          // a still belt under the item carries it all along (its trigger was there first)
    bool canMoveBefore = false;    // on the step before the contact
    struct After {                 // the step of the contact
        bool canMove = false;
        bool beltTaken = false;      // the other's belt became the current one
        bool kinematic = true;
        bool dropLayer = false;      // moved to the "DropItem" layer
        bool constraintsKept = true;
        int spawnerDelta = 0;        // change of the spawner's live balls
    } after;
};

bool IsCollision(Contact c) { return c == Contact::CollisionEnter || c == Contact::CollisionStay || c == Contact::CollisionExit; }
bool IsExit(Contact c) { return c == Contact::TriggerExit || c == Contact::CollisionExit; }
bool IsStay(Contact c) { return c == Contact::TriggerStay || c == Contact::CollisionStay; }

}  // namespace

TEST_F(ConveyorTest, CarriedItemFollowsTheContactRuleTable) {
    using C = Contact;
    const ContactRule rules[] = {
        {.what = "belt trigger entered: nothing, tests stop", .contact = C::TriggerEnter, .tag = "ConveyerBelt", .name = "LayerSwitchTrigger",
         .otherIsBelt = true, .ballSpawner = true},
        {.what = "block disabler releases the body", .contact = C::TriggerEnter, .tag = "BlockDisabler", .carried = true, .canMoveBefore = true,
         .after = {.kinematic = false}},
        {.what = "block disabler decides before the name", .contact = C::TriggerEnter, .tag = "BlockDisabler", .name = "LayerSwitchTrigger",
         .ballSpawner = true, .carried = true, .canMoveBefore = true, .after = {.kinematic = false}},
        {.what = "layer switch with a ball spawner", .contact = C::TriggerEnter, .name = "LayerSwitchTrigger", .ballSpawner = true,
         .carried = true, .canMoveBefore = true, .after = {.canMove = true, .dropLayer = true, .constraintsKept = false, .spawnerDelta = -1}},
        {.what = "layer switch without a ball spawner", .contact = C::TriggerEnter, .name = "LayerSwitchTrigger",
         .after = {.dropLayer = true, .constraintsKept = false}},
        {.what = "other trigger entered", .contact = C::TriggerEnter, .ballSpawner = true, .carried = true, .canMoveBefore = true,
         .after = {.canMove = true}},
        {.what = "belt trigger stays: carried", .contact = C::TriggerStay, .tag = "ConveyerBelt", .otherIsBelt = true,
         .after = {.canMove = true, .beltTaken = true}},
        {.what = "other trigger stays", .contact = C::TriggerStay, .otherIsBelt = true},
        {.what = "belt trigger left", .contact = C::TriggerExit, .tag = "ConveyerBelt", .otherIsBelt = true, .canMoveBefore = true},
        // Entering the disabler released the body already; leaving it changes nothing.
        {.what = "other trigger left", .contact = C::TriggerExit, .tag = "BlockDisabler", .carried = true, .canMoveBefore = true,
         .after = {.canMove = true, .kinematic = false}},
        {.what = "belt collision begins: belt only", .contact = C::CollisionEnter, .tag = "ConveyerBelt", .otherIsBelt = true,
         .after = {.beltTaken = true}},
        {.what = "belt collision stays: carried", .contact = C::CollisionStay, .tag = "ConveyerBelt", .otherIsBelt = true,
         .after = {.canMove = true, .beltTaken = true}},
        {.what = "belt collision ends", .contact = C::CollisionExit, .tag = "ConveyerBelt", .otherIsBelt = true, .canMoveBefore = true},
        {.what = "other collision stays", .contact = C::CollisionStay, .otherIsBelt = true},
        {.what = "belt tag without a belt component", .contact = C::TriggerStay, .tag = "ConveyerBelt", .after = {.canMove = true}},
    };
    engine::Time::setFixedDeltaTime(kFrame);  // one physics step per frame
    const int dropLayer = engine::LayerMask::NameToLayer("DropItem");
    ASSERT_GT(dropLayer, 0);
    const std::vector<engine::SceneObject*> fixed = engine::SceneManager::GetActiveScene()->GetRootGameObjects();
    const glm::vec3 at(50, 0, 0);  // away from the scene's own objects
    for (const ContactRule& r : rules) {
        SCOPED_TRACE(r.what);
        BallSpawner* balls = nullptr;
        if (r.ballSpawner)  // without a start position it makes no balls (and says so)
            balls = Build({{"name", "Spawner"}, {"components", {{{"type", "BallSpawner"}, {"m_spawnObject", "res:Test/Ball"}}}}})->GetComponent<BallSpawner>();
        engine::SceneObject* itemObject = Build(ItemJson(at.x, at.y, at.z));
        auto* item = itemObject->GetComponent<DropItem>();
        auto* body = itemObject->GetComponent<engine::Rigidbody>();
        if (r.carried) {
            Build({{"name", "Carrier"}, {"tag", "ConveyerBelt"}, {"transform", At(at.x, at.y, at.z)},
                   {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 1, 2}}},
                                   {{"type", "ConveyerBelt"}, {"m_moveSpeed", {0, 0, 0}}}}}});
            Frames(2);  // entered, then carried
            ASSERT_TRUE(item->canMove());
        }
        if (balls) for (int i = 0; i < 5; ++i) balls->DecrementSpawnedCounter();  // -5 live, to see the change

        // The other side: a trigger over the item, or a loose box on it (the kinematic item holds it up).
        json other = {{"name", r.name}, {"tag", r.tag}, {"components", json::array()}};
        if (IsCollision(r.contact)) {
            other["transform"] = At(at.x, at.y + 0.74f, at.z);  // a hair into the item's top
            other["components"].push_back({{"type", "Rigidbody"}, {"constraints", {"FreezePositionX", "FreezePositionZ", "FreezeRotation"}}});
            other["components"].push_back({{"type", "BoxCollider"}, {"size", {1, 1, 1}}});
        } else {
            other["transform"] = At(at.x, at.y, at.z);
            other["components"].push_back({{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1, 1, 1}}});
        }
        if (r.otherIsBelt) other["components"].push_back({{"type", "ConveyerBelt"}, {"m_moveSpeed", {0, 0, 1}}});
        engine::SceneObject* otherObject = Build(other);
        if (IsStay(r.contact)) Frames(1);  // met
        if (IsExit(r.contact)) Frames(2);  // met and stayed in
        ASSERT_EQ(item->canMove(), r.canMoveBefore);
        ConveyerBelt* beltBefore = item->currentConveyerBelt();
        int countBefore = balls ? balls->spawnedCounter() : 0;

        if (IsExit(r.contact)) otherObject->transform()->setPosition(at + glm::vec3(0, 20, 0));
        Frames(1);
        EXPECT_EQ(item->canMove(), r.after.canMove);
        ConveyerBelt* otherBelt = otherObject->GetComponent<ConveyerBelt>();
        if (r.after.beltTaken) EXPECT_EQ(item->currentConveyerBelt(), otherBelt);
        else if (r.tag == std::string("ConveyerBelt") && !r.otherIsBelt) EXPECT_EQ(item->currentConveyerBelt(), nullptr);
        else EXPECT_EQ(item->currentConveyerBelt(), beltBefore);
        EXPECT_EQ(body->isKinematic(), r.after.kinematic);
        EXPECT_EQ(itemObject->layer() == dropLayer, r.after.dropLayer);
        EXPECT_EQ(body->constraints() != engine::RigidbodyConstraints::None, r.after.constraintsKept);
        if (balls) EXPECT_EQ(balls->spawnedCounter() - countBefore, r.after.spawnerDelta);

        for (auto* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (std::find(fixed.begin(), fixed.end(), root) == fixed.end()) engine::DestroyImmediate(root);
    }
}

// ---- under physics ----

TEST_F(ConveyorTest, KinematicItemRidesTheBeltTriggerAndStopsPastItsEnd) {
    Build(BeltJson({0, 0, 2}, -1, 4));  // volume from z = -1 to z = 3
    engine::SceneObject* itemObject = Build(ItemJson(0, 0.5f, 0));
    auto* item = itemObject->GetComponent<DropItem>();
    Frames(32);  // half a second
    EXPECT_TRUE(item->canMove());
    float z = itemObject->transform()->position().z;
    // 32 frames of 1/64 s at 2 units per second make 1 unit; the tolerance covers the step that
    // passes before the first contact is reported.
    EXPECT_NEAR(z, 1.0f, 0.1f);  // 2 units per second, less the first physics step
    EXPECT_EQ(itemObject->transform()->position().x, 0.0f);
    Frames(128);  // long past the end of the volume
    EXPECT_FALSE(item->canMove());
    float stopped = itemObject->transform()->position().z;
    EXPECT_GT(stopped, 3.0f);
    // Contact lasts until the back face of the cube leaves the volume, which puts its center at 3
    // + 0.25 = 3.25; the rest of the range allows for the steps until the exit is handled. Without
    // stopping, 160 frames would carry it to about 5.
    EXPECT_LT(stopped, 3.6f);
    Frames(10);
    EXPECT_EQ(itemObject->transform()->position().z, stopped);
}

TEST_F(ConveyorTest, ItemReachingABlockDisablerOnTheBeltStopsBeingCarriedAndFalls) {
    Build(BeltJson({0, 0, 2}, -1, 8));
    Build({{"name", "Release"}, {"tag", "BlockDisabler"}, {"transform", At(0, 0.5f, 2)},
           {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 1, 0.5}}}}}});
    engine::SceneObject* itemObject = Build(ItemJson(0, 0.5f, 0));
    auto* body = itemObject->GetComponent<engine::Rigidbody>();
    body->setConstraints(engine::RigidbodyConstraints::None);
    // The disabler's box begins at z = 1.75, so the cube's front face meets it when its center is
    // at 1.5, after about 0.75 s or 48 frames. The 64 frames here leave a margin.
    Frames(64);
    EXPECT_FALSE(body->isKinematic());
    Frames(64);
    EXPECT_LT(itemObject->transform()->position().y, -2.0f);  // no floor: it fell through the belt volume
    // The item is now below the belt volume, which ends at y = 0, so no belt contact remains that
    // could switch carrying back on.
    EXPECT_FALSE(itemObject->GetComponent<DropItem>()->canMove());
}
