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
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/time.h"
#include "platform/scene/object_api.h"
#include "platform/scene/project_settings.h"

using nlohmann::json;
using testsupport::ConveyorTest;

namespace {

json At(float x, float y, float z) { return {{"position", {x, y, z}}}; }

// A kinematic carried item: a 0.5 cube with its body, collider and DropItem on one object.
json ItemJson(float x, float y, float z, bool kinematic = true) {
    return {{"name", "Item"}, {"tag", "DropItem"}, {"transform", At(x, y, z)},
            {"components", {{{"type", "Rigidbody"}, {"isKinematic", kinematic}, {"constraints", {"FreezePositionX", "FreezePositionZ"}}},
                            {{"type", "BoxCollider"}, {"size", {0.5, 0.5, 0.5}}},
                            {{"type", "DropItem"}}}}};
}

// A belt of the given speed whose trigger volume is a 2 x 1 x length box starting at z0.
json BeltJson(glm::vec3 speed, float z0, float length, const char* type = "ConveyerBelt") {
    return {{"name", "Belt"}, {"tag", "ConveyerBelt"}, {"transform", At(0, 0, 0)},
            {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", {0, 0.5, z0 + length / 2}}, {"size", {2, 1, length}}},
                            {{"type", type}, {"m_moveSpeed", {speed.x, speed.y, speed.z}}}}}};
}

}  // namespace

// ---- cogs ----

TEST_F(ConveyorTest, CogsTurnWithBeltSpeedAboveTheStopThreshold) {
    struct Case { glm::vec3 speed; float expected; };
    const Case cases[] = {
        {{0, 0, 0}, 0.0f},
        {{0.03f, 0.04f, 0}, 0.0f},  // length exactly 0.05: stopped
        {{0, 0, 0.05f}, 0.0f},
        {{0, 0, 0.06f}, 0.06f * 2.0f},
        {{3, 0, 4}, 5.0f * 2.0f},
    };
    for (const Case& c : cases) {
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
    EXPECT_FLOAT_EQ(Speed(), 4.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Speed(), 4.0f - 4.0f / 64);  // m_rampDownSpeed x dt per frame
    Frames(80);
    EXPECT_EQ(belt->GetMoveSpeed(), glm::vec3(0.0f));
}

TEST_F(ToyBeltTest, TapsAndRepressesDriveAsExpected) {
    // A press and release arriving between two frames still drive for the whole gate time.
    Press();
    Release();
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
    settings->minGateOpenTime = 0.0f;
    Press();
    Frames(3);
    Release();
    Frames(1);
    EXPECT_FALSE(belt->openGates());
    float atRelease = Speed();
    Frames(1);
    EXPECT_LT(Speed(), atRelease);
}

TEST_F(ToyBeltTest, DestroyedBeltLeavesNoHandlersBehind) {
    TouchAreaInput* input = gm->GetTouchAreaInput();
    ASSERT_EQ(input->MouseDownEvents.Count(), 1);
    ASSERT_EQ(input->MouseUpEvents.Count(), 1);
    engine::DestroyImmediate(belt->gameObject());
    EXPECT_EQ(input->MouseDownEvents.Count(), 0);
    EXPECT_EQ(input->MouseUpEvents.Count(), 0);
    Press();  // reaches nobody
    Frames(1);
}

// ---- the carried item's contact rules ----

enum class Contact { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

TEST_F(ConveyorTest, CarriedItemFollowsTheContactRuleTable) {
    struct Row {
        const char* what;
        Contact contact;
        const char* tag;
        const char* name;
        bool withBelt;        // the other object carries a belt component
        bool withSpawner;     // a ball spawner is in the scene
        bool canMoveBefore;
        bool canMove;         // after the contact
        bool beltTaken;       // the other's belt became the current one
        bool kinematic;
        bool dropLayer;       // moved to the "DropItem" layer
        bool constraintsKept;
        int spawnerDelta;
    };
    const Row rows[] = {
        {"belt trigger entered: nothing, tests stop", Contact::TriggerEnter, "ConveyerBelt", "LayerSwitchTrigger", true, true, false, false, false, true, false, true, 0},
        {"block disabler releases the body", Contact::TriggerEnter, "BlockDisabler", "X", false, false, true, false, false, false, false, true, 0},
        {"block disabler decides before the name", Contact::TriggerEnter, "BlockDisabler", "LayerSwitchTrigger", false, true, true, false, false, false, false, true, 0},
        {"layer switch with a ball spawner", Contact::TriggerEnter, "Untagged", "LayerSwitchTrigger", false, true, true, true, false, true, true, false, -1},
        {"layer switch without a ball spawner", Contact::TriggerEnter, "Untagged", "LayerSwitchTrigger", false, false, false, false, false, true, true, false, 0},
        {"other trigger entered", Contact::TriggerEnter, "Untagged", "X", false, true, true, true, false, true, false, true, 0},
        {"belt trigger stays: carried", Contact::TriggerStay, "ConveyerBelt", "X", true, false, false, true, true, true, false, true, 0},
        {"other trigger stays", Contact::TriggerStay, "Untagged", "X", true, false, false, false, false, true, false, true, 0},
        {"belt trigger left", Contact::TriggerExit, "ConveyerBelt", "X", true, false, true, false, false, true, false, true, 0},
        {"other trigger left", Contact::TriggerExit, "BlockDisabler", "X", false, false, true, true, false, true, false, true, 0},
        {"belt collision begins: belt only", Contact::CollisionEnter, "ConveyerBelt", "X", true, false, false, false, true, true, false, true, 0},
        {"belt collision stays: carried", Contact::CollisionStay, "ConveyerBelt", "X", true, false, false, true, true, true, false, true, 0},
        {"belt collision ends", Contact::CollisionExit, "ConveyerBelt", "X", true, false, true, false, false, true, false, true, 0},
        {"other collision stays", Contact::CollisionStay, "Untagged", "X", true, false, false, false, false, true, false, true, 0},
        {"belt tag without a belt component", Contact::TriggerStay, "ConveyerBelt", "X", false, false, false, true, false, true, false, true, 0},
    };
    const int dropLayer = engine::LayerMask::NameToLayer("DropItem");
    ASSERT_GT(dropLayer, 0);
    const std::vector<engine::SceneObject*> fixed = engine::World::Get().activeScene()->GetRootGameObjects();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        engine::SceneObject* spawner = nullptr;
        if (r.withSpawner) spawner = Build({{"name", "Spawner"}, {"components", {{{"type", "BallSpawner"}}}}});
        json otherComponents = {{{"type", "BoxCollider"}, {"isTrigger", true}}};
        if (r.withBelt) otherComponents.push_back({{"type", "ConveyerBelt"}, {"m_moveSpeed", {0, 0, 1}}});
        engine::SceneObject* other = Build({{"name", r.name}, {"tag", r.tag}, {"transform", At(100, 0, 0)}, {"components", otherComponents}});
        engine::SceneObject* itemObject = Build(ItemJson(-100, 0, 0));
        auto* item = itemObject->GetComponent<DropItem>();
        auto* body = itemObject->GetComponent<engine::Rigidbody>();
        auto* collider = other->GetComponent<engine::Collider>();
        BallSpawner* balls = spawner ? spawner->GetComponent<BallSpawner>() : nullptr;
        if (balls) for (int i = 0; i < 5; ++i) balls->DecrementSpawnedCounter();  // -5 live, to see the change
        int countBefore = balls ? balls->spawnedCounter() : 0;
        if (r.canMoveBefore) item->OnTriggerStay(Build(BeltJson({0, 0, 1}, 200, 1))->GetComponent<engine::Collider>());
        ASSERT_EQ(item->canMove(), r.canMoveBefore);
        ConveyerBelt* beltBefore = item->currentConveyerBelt();

        engine::Collision collision;
        collision.collider = collider;
        collision.gameObject = other;
        collision.transform = other->transform();
        switch (r.contact) {
            case Contact::TriggerEnter: item->OnTriggerEnter(collider); break;
            case Contact::TriggerStay: item->OnTriggerStay(collider); break;
            case Contact::TriggerExit: item->OnTriggerExit(collider); break;
            case Contact::CollisionEnter: item->OnCollisionEnter(collision); break;
            case Contact::CollisionStay: item->OnCollisionStay(collision); break;
            case Contact::CollisionExit: item->OnCollisionExit(collision); break;
        }
        EXPECT_EQ(item->canMove(), r.canMove);
        ConveyerBelt* otherBelt = other->GetComponent<ConveyerBelt>();
        if (r.beltTaken) EXPECT_EQ(item->currentConveyerBelt(), otherBelt);
        else if (r.tag == std::string("ConveyerBelt") && !r.withBelt) EXPECT_EQ(item->currentConveyerBelt(), nullptr);
        else EXPECT_EQ(item->currentConveyerBelt(), beltBefore);
        EXPECT_EQ(body->isKinematic(), r.kinematic);
        EXPECT_EQ(itemObject->layer() == dropLayer, r.dropLayer);
        EXPECT_EQ(body->constraints() != engine::RigidbodyConstraints::None, r.constraintsKept);
        if (balls) EXPECT_EQ(balls->spawnedCounter() - countBefore, r.spawnerDelta);

        for (auto* root : engine::World::Get().activeScene()->GetRootGameObjects())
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
    EXPECT_NEAR(z, 1.0f, 0.1f);  // 2 units per second, less the first physics step
    EXPECT_EQ(itemObject->transform()->position().x, 0.0f);
    Frames(128);  // long past the end of the volume
    EXPECT_FALSE(item->canMove());
    float stopped = itemObject->transform()->position().z;
    EXPECT_GT(stopped, 3.0f);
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
    Frames(64);
    EXPECT_FALSE(body->isKinematic());
    Frames(64);
    EXPECT_LT(itemObject->transform()->position().y, -2.0f);  // no floor: it fell through the belt volume
    EXPECT_FALSE(itemObject->GetComponent<DropItem>()->canMove());
}
