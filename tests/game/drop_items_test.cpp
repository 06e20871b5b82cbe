// The box counting in and out, the dropped-items counter, kill zones and the breakable block,
// all through real physics contacts.
#include <gtest/gtest.h>

#include <algorithm>

#include "conveyor_fixture.h"
#include "game/drop_items/box.h"
#include "game/drop_items/drop_item.h"
#include "game/drop_items/drop_item_block.h"
#include "game/drop_items/dropped_objects_counter.h"
#include "platform/content/instantiate.h"
#include "platform/content/resources.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object_api.h"

using nlohmann::json;
using testsupport::ConveyorTest;

namespace {

json At(float x, float y, float z) { return {{"position", {x, y, z}}}; }

json KinematicItem(const char* name, float x, float y, float z, const char* tag = "DropItem", int colliders = 1) {
    json components = {{{"type", "Rigidbody"}, {"isKinematic", true}}};
    for (int i = 0; i < colliders; ++i) components.push_back({{"type", "BoxCollider"}, {"center", {0, 0.3 * i, 0}}, {"size", {0.3, 0.3, 0.3}}});
    components.push_back({{"type", "DropItem"}});
    return {{"name", name}, {"tag", tag}, {"transform", At(x, y, z)}, {"components", components}};
}

json StaticTrigger(const char* name, float x, float y, float z, json size, const char* type = nullptr, const char* tag = nullptr) {
    json components = {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", size}}};
    if (type) components.push_back({{"type", type}});
    json o = {{"name", name}, {"transform", At(x, y, z)}, {"components", components}};
    if (tag) o["tag"] = tag;
    return o;
}

void MoveTo(engine::SceneObject* o, float x, float y, float z) { o->transform()->setPosition({x, y, z}); }

}  // namespace

// ---- the box ----

class BoxTest : public ConveyorTest {
protected:
    engine::SceneObject* MakeBox(float x) {
        engine::SceneObject* box = engine::Instantiate(engine::Resources::Load("Test/Box"), glm::vec3(x, 0, 0), glm::quat(1, 0, 0, 0));
        return box;
    }
};

TEST_F(BoxTest, CountsItemsGoingInAndOutUntilItPassesTheBoxDisabler) {
    engine::SceneObject* box = MakeBox(0);
    engine::SceneObject* a = Build(KinematicItem("A", 0, 5, 0));
    engine::SceneObject* b = Build(KinematicItem("B", 1.5f, 5, 0));
    Frames(2);
    EXPECT_EQ(gm->score(), 0);

    MoveTo(a, 0, 0.5f, 0);  // into the box
    Frames(2);
    EXPECT_EQ(gm->score(), 1);
    MoveTo(a, 0, 5, 0);  // bounced out again: no change overall
    Frames(2);
    EXPECT_EQ(gm->score(), 0);
    MoveTo(a, 0, 0.5f, 0);
    MoveTo(b, 0.5f, 0.5f, 0);
    Frames(2);
    EXPECT_EQ(gm->score(), 2);

    // The box passes the "BoxDisabler": leaving and entering no longer change the score.
    Build(StaticTrigger("BoxDisabler", 0, 0.5f, 0, {0.2, 0.2, 0.2}, "BoxDisabler"));
    Frames(2);
    EXPECT_FALSE(box->GetComponent<Box>()->ballInputTracked());
    MoveTo(a, 0, 5, 0);
    Frames(2);
    EXPECT_EQ(gm->score(), 2);
    MoveTo(a, 0, 0.5f, 0);
    Frames(2);
    EXPECT_EQ(gm->score(), 2);
}

TEST_F(BoxTest, CountsPerColliderAndOnlyTaggedItemsAndTwoBoxesShareTheScore) {
    MakeBox(0);
    MakeBox(10);
    engine::SceneObject* twoColliders = Build(KinematicItem("Twin", 0, 5, 0, "DropItem", 2));
    engine::SceneObject* untagged = Build(KinematicItem("Prop", 0, 5, 0, "Untagged"));
    engine::SceneObject* other = Build(KinematicItem("Other", 10, 5, 0));
    Frames(2);
    MoveTo(untagged, 0.5f, 0.4f, 0.5f);
    Frames(2);
    EXPECT_EQ(gm->score(), 0);
    MoveTo(twoColliders, -0.4f, 0.3f, 0);
    Frames(2);
    EXPECT_EQ(gm->score(), 2);  // once per collider
    MoveTo(other, 10, 0.5f, 0);
    Frames(2);
    EXPECT_EQ(gm->score(), 3);
}

TEST_F(BoxTest, KeepsItsBeltVelocityAfterLeavingTheBeltAndIgnoresTheBlockDisabler) {
    Build({{"name", "BoxBelt"}, {"tag", "ConveyerBelt"},
           {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", {0, 0.5, 0}}, {"size", {6, 1, 3}}},
                           {{"type", "ConveyerBelt"}, {"m_moveSpeed", {2, 0, 0}}}}}});
    Build(StaticTrigger("Release", 5, 0.5f, 0, {1, 1, 3}, nullptr, "BlockDisabler"));
    engine::SceneObject* box = MakeBox(0);
    Frames(64 * 3);  // three seconds at 2 units per second: left the belt volume at x = 4 long ago
    EXPECT_GT(box->transform()->position().x, 5.5f);
    EXPECT_TRUE(box->GetComponent<Box>()->canMove());
    EXPECT_TRUE(box->GetComponent<engine::Rigidbody>()->isKinematic());
}

// ---- the dropped-items counter ----

TEST_F(ConveyorTest, CounterCountsEachItemOnceAndCompletesTheLevelAtTheItemCount) {
    settings->numItemsToSpawn = 5;
    auto* counter = Build(StaticTrigger("Counter", 0, 0, 0, {2, 0.2, 2}, "DroppedObjectsCounter"))->GetComponent<DroppedObjectsCounter>();
    engine::SceneObject* items[3];
    for (int i = 0; i < 3; ++i) items[i] = Build(KinematicItem("Item", 0, 3.0f + i, 0));
    engine::SceneObject* untagged = Build(KinematicItem("Prop", 0, 3, 5, "Untagged"));
    engine::SceneObject* tagOnly = Build({{"name", "TagOnly"}, {"tag", "DropItem"}, {"transform", At(0, 3, 8)},
                                          {"components", {{{"type", "Rigidbody"}, {"isKinematic", true}}, {{"type", "SphereCollider"}}}}});
    Frames(2);
    auto pass = [&](engine::SceneObject* o) {
        glm::vec3 p = o->transform()->position();
        MoveTo(o, 0, 0, 0);
        Frames(2);
        MoveTo(o, p.x, p.y, p.z);
        Frames(2);
    };
    pass(items[0]);
    pass(items[0]);  // the same item again
    pass(untagged);
    pass(tagOnly);   // tagged without a DropItem: not counted
    EXPECT_EQ(counter->counter(), 1);
    EXPECT_TRUE(items[0]->GetComponent<DropItem>()->itemAccountedFor());
    EXPECT_FALSE(items[1]->GetComponent<DropItem>()->itemAccountedFor());
    pass(items[1]);
    pass(items[2]);
    pass(items[2]);
    EXPECT_EQ(counter->counter(), 3);
    EXPECT_FALSE(gm->gameOver());

    // The completion test runs on every entry, counted or not.
    settings->numItemsToSpawn = 3;
    pass(tagOnly);
    EXPECT_EQ(counter->counter(), 3);
    EXPECT_TRUE(gm->gameOver());
    EXPECT_TRUE(gm->playingOutro());
}

// ---- a level always ends ----

// Items that can never pass the counter still count, so that the level ends: one destroyed by a
// kill zone first, one let go by its belt that lies somewhere else for too long. An item its belt
// still holds is the player's to drop and is never written off.
TEST_F(ConveyorTest, ItemsDestroyedOrLostAfterTheirReleaseCountAsDroppedButHeldOnesWait) {
    settings->numItemsToSpawn = 4;
    auto* counter = Build(StaticTrigger("Counter", 0, 0, 0, {2, 0.2, 2}, "DroppedObjectsCounter"))->GetComponent<DroppedObjectsCounter>();
    Build(StaticTrigger("Killzone", 0, -5, 0, {10, 1, 10}, "Killzone"));
    Build(StaticTrigger("Release", 5, 0, 5, {1, 1, 1}, nullptr, "BlockDisabler"));
    Build({{"name", "Ledge"}, {"transform", At(5, -1, 5)}, {"components", {{{"type", "BoxCollider"}, {"size", {3, 0.5, 3}}}}}});
    engine::SceneObject* passes = Build(KinematicItem("Passes", 0, 3, 0));
    engine::SceneObject* falls = Build(KinematicItem("Falls", 3, 3, 0));
    engine::SceneObject* lost = Build(KinematicItem("Lost", 5, 3, 5));
    engine::SceneObject* held = Build(KinematicItem("Held", 8, 3, 0));
    engine::SceneObject* prop = Build(KinematicItem("Prop", 8, 3, 3, "Untagged"));
    Frames(2);

    MoveTo(passes, 0, 0, 0);
    Frames(2);
    MoveTo(passes, 0, -5, 0);  // through the counter, then into the kill zone: counted once
    MoveTo(falls, 3, -5, 0);   // straight into the kill zone
    MoveTo(prop, 8, -5, 3);    // not an item
    Frames(2);
    EXPECT_EQ(counter->counter(), 2);

    MoveTo(lost, 5, 0, 5);  // its belt lets it go; it falls onto the ledge and stays there
    Frames(2);
    ASSERT_FALSE(lost->GetComponent<engine::Rigidbody>()->isKinematic());
    m_engine->RunSeconds(DroppedObjectsCounter::LOST_AFTER_SECONDS - 1.0f);
    EXPECT_EQ(counter->counter(), 2);
    m_engine->RunSeconds(1.5f);
    EXPECT_EQ(counter->counter(), 3);
    EXPECT_TRUE(lost->GetComponent<DropItem>()->itemAccountedFor());

    m_engine->RunSeconds(20.0f);  // the held item waits for the player
    EXPECT_EQ(counter->counter(), 3);
    EXPECT_FALSE(gm->gameOver());
    MoveTo(held, 0, 0, 0);
    Frames(2);
    EXPECT_EQ(counter->counter(), 4);
    EXPECT_TRUE(gm->gameOver());
}

// A count the loader refused leaves the level with none to make: it still ends, at once.
TEST_F(ConveyorTest, ALevelWithNoItemsToSpawnEndsInItsFirstFrame) {
    settings->numItemsToSpawn = 0;
    Build(StaticTrigger("Counter", 0, 0, 0, {2, 0.2, 2}, "DroppedObjectsCounter"));
    EXPECT_FALSE(gm->gameOver());
    Frames(2);
    EXPECT_TRUE(gm->gameOver());
}

// ---- kill zones ----

TEST_F(ConveyorTest, KillzoneDestroysWhateverBodyEntersItAtTheEndOfTheFrame) {
    Build(StaticTrigger("Killzone", 0, -5, 0, {10, 1, 10}, "Killzone"));
    engine::Ref<engine::SceneObject> falling = Build({{"name", "Rock"}, {"transform", At(0, -3, 0)},
        {"components", {{{"type", "Rigidbody"}}, {{"type", "SphereCollider"}, {"radius", 0.2}}}}});
    engine::Ref<engine::SceneObject> kinematic = Build(KinematicItem("Toy", 3, 0, 0));
    engine::Ref<engine::SceneObject> wall = Build({{"name", "Wall"}, {"transform", At(-3, -5, 0)},
        {"components", {{{"type", "BoxCollider"}, {"size", {1, 3, 1}}}}}});  // static: never reported
    Frames(64);
    EXPECT_FALSE(falling);
    EXPECT_TRUE(kinematic);
    MoveTo(kinematic.get(), 3, -5, 0);
    Frames(3);
    EXPECT_FALSE(kinematic);
    EXPECT_TRUE(wall);
}

// ---- the breakable block ----

TEST_F(ConveyorTest, BlockComesApartAtTheBlockDisablerAndRidesOnUntilItsBeltContactEnds) {
    Build({{"name", "Belt"}, {"tag", "ConveyerBelt"},
           {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", {0, 0.5, 2}}, {"size", {2, 1, 6}}},
                           {{"type", "ConveyerBelt"}, {"m_moveSpeed", {0, 0, 2}}}}}});
    Build(StaticTrigger("Release", 0, 0.5f, 2, {2, 1, 0.4}, nullptr, "BlockDisabler"));
    // The block comes from a template: its pieces' items stay switched off in the copy, so the pieces
    // ride with the block instead of being carried a second time.
    engine::SceneObject* blockObject = engine::Instantiate(engine::Resources::Load("Test/Block"), glm::vec3(0, 0.5f, 0), glm::quat(1, 0, 0, 0));
    for (auto* item : blockObject->GetComponentsInChildren<DropItem>()) EXPECT_FALSE(item->enabled());
    Frames(16);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(blockObject->transform()->GetChild(i)->localPosition().z, 0.0f, 1e-4f);
    auto* block = blockObject->GetComponent<DropItemBlock>();
    int frames = 0;
    while (!block->broken() && frames < 128) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(block->broken());
    auto* own = blockObject->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(own->isKinematic());
    EXPECT_FALSE(own->useGravity());
    EXPECT_FALSE(blockObject->GetComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(block->canMove()) << "the release reaction of a carried item does not run for a block";
    auto pieces = blockObject->GetComponentsInChildren<engine::Rigidbody>();
    ASSERT_EQ(pieces.size(), 3u);
    for (auto* body : pieces) EXPECT_FALSE(body->isKinematic());

    float pieceY = blockObject->transform()->GetChild(0)->position().y;
    Frames(32);
    EXPECT_FALSE(block->canMove()) << "its collider is off, so its belt contact ended";
    EXPECT_LT(blockObject->transform()->GetChild(0)->position().y, pieceY - 0.5f);
    EXPECT_LT(blockObject->transform()->GetChild(1)->position().y, pieceY - 0.5f);
}
