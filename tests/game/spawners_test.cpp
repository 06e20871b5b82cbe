// Toy, ball and box spawners (positions, timers, the ball limit and gate) and the placement helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "conveyor_fixture.h"
#include "game/drop_items/dropped_objects_counter.h"
#include "game/spawners/ball_spawner.h"
#include "game/spawners/box_spawner.h"
#include "game/spawners/canvas_positioning_extensions.h"
#include "game/spawners/collider_extension.h"
#include "game/spawners/collision_helper.h"
#include "game/spawners/toy_spawner.h"
#include "platform/content/resources.h"
#include "platform/input/input_driver.h"
#include "platform/input/screen.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

using nlohmann::json;
using testsupport::ConveyorTest;

namespace {

json At(float x, float y, float z) { return {{"position", {x, y, z}}}; }

// The component of the given type sits on the same object as the trigger collider and comes after
// it in the list.
json StaticTrigger(const char* name, float x, float y, float z, json size, const char* type) {
    return {{"name", name}, {"transform", At(x, y, z)}, {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", size}}, {{"type", type}}}}};
}

// Returns the live items in child order, so the newest comes last and an index stands for the
// order of spawning. Items waiting to be destroyed are left out. The pointers are only good until
// the items are destroyed.
std::vector<engine::SceneObject*> Spawned(GameManager* gm) {
    std::vector<engine::SceneObject*> out;
    for (const auto& child : gm->dropItemsParent->gameObject()->children())
        if (!child->pendingDestroy()) out.push_back(child.get());
    return out;
}

// Moves every spawned item off the spawn point, as a running belt does.
void ClearSpawnPoint(GameManager* gm) {
    // Each call moves the items another 10 units, so calling it before every frame keeps the spot
    // clear for the next timed toy.
    for (engine::SceneObject* item : Spawned(gm)) item->transform()->Translate({0, 0, 10}, true);
}

}  // namespace

// ---- toys ----

TEST_F(ConveyorTest, ToySpawnerLaysARowAlongZThreeUnitsApartUnderTheItemContainer) {
    // The number of toys in the row comes from the level settings; the checks below rest on it
    // being 3.
    ASSERT_EQ(settings->numItemsToSpawn, 3);
    Build({{"name", "Toys"}, {"components", {{{"type", "ToySpawner"}, {"m_toyPrefabs", {"res:Test/ToyA", "res:Test/ToyB"}}, {"m_initSpawnPos", "#point"}}}},
           {"children", {{{"name", "Point"}, {"id", "point"}, {"transform", At(1, 2, 3)}}}}});
    Frames(1);
    auto toys = Spawned(gm);
    ASSERT_EQ(toys.size(), 3u);
    for (size_t i = 0; i < toys.size(); ++i) {
        glm::vec3 p = toys[i]->transform()->position();
        EXPECT_FLOAT_EQ(p.x, 1.0f);
        EXPECT_FLOAT_EQ(p.y, 2.0f);
        // The row starts at the spawn point's own z: 3, 6 and 9 for the three toys.
        EXPECT_FLOAT_EQ(p.z, 3.0f + 3.0f * i);
        // Either template may be picked for each toy, so both names are accepted. rfind with
        // position 0 is a test for a prefix.
        EXPECT_TRUE(toys[i]->name() == "ToyA(Clone)" || toys[i]->name() == "ToyA" || toys[i]->name().rfind("ToyB", 0) == 0) << toys[i]->name();
        glm::vec3 e = toys[i]->transform()->eulerAngles();
        EXPECT_NEAR(e.x, 0.0f, 1e-3f);
        EXPECT_NEAR(e.z, 0.0f, 1e-3f);
        // A yaw of 45 gives 3 steps, a whole number, while 50 would give 3.33 and fail. A full
        // turn passes whether it is read back as 0 or as 360.
        float steps = e.y / 15.0f;
        EXPECT_NEAR(steps, std::round(steps), 1e-3f) << "yaw " << e.y;
    }
}

TEST_F(ConveyorTest, ToyAnglesRunFromZeroToThreeSixtyInclusive) {
    const auto& angles = ToySpawner::MESH_STARTING_ANGLES;
    // Both ends are in the table: 24 steps of 15 degrees make 360, and the zero in front makes 25
    // entries.
    ASSERT_EQ(angles.size(), 25u);
    for (size_t i = 0; i < angles.size(); ++i) EXPECT_FLOAT_EQ(angles[i], 15.0f * i);
}

TEST_F(ConveyorTest, TimedToysFollowTheIntervalAndTheDevelopmentKey) {
    struct Case { float frequency; bool autoSpawn; int framesAfterStart; int expected; };
    // All expected counts include the row of 3. A timed toy comes on the first frame past the
    // interval, which is the 17th counting the start frame, hence 16 frames after it. 33 frames
    // after the start make 34 in all, room for two such waits and so 5 toys.
    const Case cases[] = {
        {0.25f, true, 15, 3},   // the start frame counts too: 16 frames = 0.25 s, not past the interval yet
        {0.25f, true, 16, 4},
        {0.25f, true, 33, 5},
        {0.25f, false, 40, 3},  // no auto spawn
        {0.0f, true, 40, 3},    // interval 0: off
        {-1.0f, true, 40, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frequency " << c.frequency << " auto " << c.autoSpawn << " frames " << c.framesAfterStart);
        // Set before the spawner is built, so the value is in place when its Start runs.
        settings->boxSpawnFrequency = c.frequency;
        gm->LoadLevel(0);  // a fresh item container
        engine::SceneObject* s = Build({{"name", "Toys"}, {"components", {{{"type", "ToySpawner"}, {"m_toyPrefabs", {"res:Test/ToyA"}},
                                        {"m_initSpawnPos", "#point"}, {"m_autoSpawn", c.autoSpawn}}}},
                                        {"children", {{{"name", "Point"}, {"id", "point"}}}}});
        Frames(1);  // Start: the row of 3
        for (int f = 0; f < c.framesAfterStart; ++f) {
            // Without this a toy left on the spawn point would hold the next one back, and the
            // count would show the clearance rule instead of the timer.
            ClearSpawnPoint(gm);
            Frames(1);
        }
        EXPECT_EQ(Spawned(gm).size(), static_cast<size_t>(c.expected));
        // The spawner of this case would otherwise go on adding toys during the next one.
        engine::DestroyImmediate(s);
    }
    // The development key S adds one even with timed toys off.
    settings->boxSpawnFrequency = 0.0f;
    gm->LoadLevel(0);
    Build({{"name", "Toys"}, {"components", {{{"type", "ToySpawner"}, {"m_toyPrefabs", {"res:Test/ToyA"}}, {"m_initSpawnPos", "#point"}}}},
           {"children", {{{"name", "Point"}, {"id", "point"}}}}});
    // The row of 3 has to be down before the key is pressed, so that the fourth toy can only come
    // from the key. Nothing is moved off the spawn point here: the key does not wait for a free
    // spot as the timer does.
    Frames(2);
    engine::InputDriver::KeyDown(engine::KeyCode::S);
    Frames(1);
    engine::InputDriver::KeyUp(engine::KeyCode::S);
    Frames(1);
    EXPECT_EQ(Spawned(gm).size(), 4u);
}

// A timed toy laid on a toy that still stands at the spawn point would pile up with it on a
// stopped belt: it waits, and comes as soon as the spot is free.
TEST_F(ConveyorTest, TimedToyWaitsWhileTheSpawnPointIsTaken) {
    settings->boxSpawnFrequency = 0.25f;
    gm->LoadLevel(0);
    Build({{"name", "Toys"}, {"components", {{{"type", "ToySpawner"}, {"m_toyPrefabs", {"res:Test/ToyA"}},
           {"m_initSpawnPos", "#point"}, {"m_autoSpawn", true}}}}, {"children", {{{"name", "Point"}, {"id", "point"}}}}});
    Frames(1);
    // With 16 frames to 0.25 s, 60 frames cover more than three intervals, yet no toy is added.
    Frames(60);  // the row's first toy stands on the spot all the while
    EXPECT_EQ(Spawned(gm).size(), 3u);
    // Nudged just inside the clearance it still blocks; moved past it, the due toy comes at once.
    Spawned(gm)[0]->transform()->setPosition({0, 0, ToySpawner::SPAWN_CLEARANCE * 0.9f});
    Frames(1);
    EXPECT_EQ(Spawned(gm).size(), 3u);
    Spawned(gm)[0]->transform()->setPosition({0, 0, ToySpawner::SPAWN_CLEARANCE * 1.1f});
    // A single frame is enough because the blocked toy stays due. If the timer started again while
    // the spot was taken, this would take a whole interval more.
    Frames(1);
    ASSERT_EQ(Spawned(gm).size(), 4u);
    EXPECT_EQ(Spawned(gm)[3]->transform()->position(), glm::vec3(0, 0, 0));
    Frames(60);  // and the new one now blocks the next
    EXPECT_EQ(Spawned(gm).size(), 4u);
}

TEST_F(ConveyorTest, ToySpawnerWithoutTemplatesOrSpawnPointSpawnsNothing) {
    engine::LogCapture log;
    // The first spawner has a point but no templates, the second a template but no point. Only the
    // second reports its missing point, and once in ten frames, not once per frame.
    Build({{"name", "NoToys"}, {"components", {{{"type", "ToySpawner"}, {"m_initSpawnPos", "#point"}, {"m_autoSpawn", true}}}},
           {"children", {{{"name", "Point"}, {"id", "point"}}}}});
    Build({{"name", "NoPoint"}, {"components", {{{"type", "ToySpawner"}, {"m_toyPrefabs", {"res:Test/ToyA"}}}}}});
    Frames(10);
    EXPECT_TRUE(Spawned(gm).empty());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "m_initSpawnPos is not set"), 1);
}

// A missing toy template is replaced by the level's other toys; when none is there, the toys that
// cannot be made count as dropped and the level ends.
TEST_F(ConveyorTest, MissingToyTemplatesAreReplacedOrCountedSoTheLevelEnds) {
    for (bool anyLeft : {true, false}) {
        SCOPED_TRACE(anyLeft ? "one template left" : "no template left");
        // The test framework has already called SetUp and will call TearDown at the end, so
        // tearing down first keeps the calls in pairs.
        TearDown();  // a fresh game for each
        SetUp();
        engine::LogCapture log;
        // The counter lies 10 units below the spawn point, out of a toy's reach within three
        // frames. A count of 3 can therefore only come from toys that were never made.
        auto* counter = Build(StaticTrigger("Counter", 0, -10, 0, {2, 0.2, 2}, "DroppedObjectsCounter"))->GetComponent<DroppedObjectsCounter>();
        json templates = anyLeft ? json{"#gone", "res:Test/ToyA"} : json{"#gone"};
        engine::SceneObject* spawner =
            Build({{"name", "Toys"}, {"components", {{{"type", "ToySpawner"}, {"m_toyPrefabs", templates}, {"m_initSpawnPos", "#point"}}}},
                   {"children", {{{"name", "Point"}, {"id", "point"}}, {{"name", "Gone"}, {"id", "gone"}}}}});
        // Child 1 is "Gone"; child 0 is the spawn point. It is destroyed after Build but before
        // the first frame, so by the time the spawner starts, its "#gone" template refers to an
        // object that no longer exists.
        engine::DestroyImmediate(spawner->transform()->GetChild(1)->gameObject());
        Frames(3);
        // With ToyA left, all three toys are made from it and none counts as dropped. With nothing
        // left, the count reaches 3, the whole level's items, and the game is over.
        EXPECT_EQ(Spawned(gm).size(), anyLeft ? 3u : 0u);
        EXPECT_EQ(counter->counter(), anyLeft ? 0 : 3);
        EXPECT_EQ(gm->gameOver(), !anyLeft);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "3 toys of the level count as dropped"), anyLeft ? 0 : 1);
    }
}

// ---- boxes ----

TEST_F(ConveyorTest, BoxSpawnerSendsTheFirstBoxAtOnceThenOnePerIntervalUnderItsOwnParent) {
    settings->boxSpawnFrequency = 0.25f;
    engine::SceneObject* line = Build({{"name", "Line"}, {"children", {{{"name", "Spawner"}, {"transform", At(-4, 0.5f, 1)},
                                        {"components", {{{"type", "BoxSpawner"}, {"m_box", "res:Test/Box"}}}}}}}});
    // Boxes are put beside the spawner, under "Line", so every other live child of the line is a
    // box.
    auto boxes = [&] {
        int n = 0;
        for (const auto& c : line->children()) n += c->name() != "Spawner" && !c->pendingDestroy();
        return n;
    };
    Frames(1);
    EXPECT_EQ(boxes(), 1);
    engine::SceneObject* first = line->children().back().get();
    EXPECT_EQ(first->transform()->position(), glm::vec3(-4, 0.5f, 1));
    EXPECT_NEAR(first->transform()->eulerAngles().y, 90.0f, 1e-3f);  // the template's rotation
    // The interval is counted from the first box: 16 frames are exactly 0.25 s, which is not yet
    // past it, and the 17th sends the second box.
    Frames(16);
    EXPECT_EQ(boxes(), 1);
    Frames(1);
    EXPECT_EQ(boxes(), 2);
}

TEST_F(ConveyorTest, BoxSpawnerWithoutATemplateReportsItOnce) {
    settings->boxSpawnFrequency = 0.1f;
    engine::LogCapture log;
    Build({{"name", "Spawner"}, {"components", {{{"type", "BoxSpawner"}}}}});
    // 40 frames are 0.625 s, about six intervals of 0.1 s, so a report on every attempt would show
    // up as several lines.
    Frames(40);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "m_box is not set"), 1);
}

TEST_F(ConveyorTest, BoxSpawnerWithTimedBoxesOffStillAnswersTheDevelopmentKey) {
    settings->boxSpawnFrequency = 0.0f;
    engine::SceneObject* spawner = Build({{"name", "Spawner"}, {"components", {{{"type", "BoxSpawner"}, {"m_box", "res:Test/Box"}}}}});
    Frames(100);
    // Taken after the 100 frames, so the difference below is due to the key alone.
    int before = engine::SceneManager::GetActiveScene()->rootCount();
    engine::InputDriver::KeyDown(engine::KeyCode::A);
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->rootCount(), before + 1);  // the spawner is a root: its parent is the scene
    // With an interval of 0 the timer does not run at all, and the key leaves it alone too.
    EXPECT_EQ(spawner->GetComponent<BoxSpawner>()->spawnTimer(), 0.0f);
}

// ---- balls ----

class BallTest : public ConveyorTest {
protected:
    // Builds a spawner with its point 1 unit above a gate that has a box collider. The item count
    // goes into the settings before Build, so it holds from the spawner's first frame. Pass
    // expectedProblems when the values given are meant to be refused by the loader.
    BallSpawner* MakeSpawner(int limit, bool changeHeight, int items, json extra = json::object(), int expectedProblems = 0) {
        settings->numItemsToSpawn = items;
        json spawner = {{"type", "BallSpawner"}, {"m_spawnObject", "res:Test/Ball"}, {"m_initSpawnPos", "#point"}, {"m_lock", "#gate"},
                        {"m_spawnLimit", limit}, {"m_changeHeightAfterSpawn", changeHeight}};
        // Keys in extra are added to the spawner's fields, or replace one set above when the name
        // is the same.
        for (auto& [k, v] : extra.items()) spawner[k] = v;
        engine::SceneObject* o = Build({{"name", "Balls"}, {"components", {spawner}},
            {"children", {{{"name", "Point"}, {"id", "point"}, {"transform", At(0, 1, 0)}},
                          {{"name", "Gate"}, {"id", "gate"}, {"transform", At(0, 0, 0)}, {"components", {{{"type", "BoxCollider"}}}}}}}},
            expectedProblems);
        return o->GetComponent<BallSpawner>();
    }
    // Heights come in order of spawning. They can be compared exactly because multiples of 0.5
    // have no rounding error in a float.
    std::vector<float> Heights() {
        std::vector<float> out;
        for (auto* b : Spawned(gm)) out.push_back(b->transform()->position().y);
        return out;
    }
};

TEST_F(BallTest, WithoutHeightChangeTheStackRisesAfterBallsZeroThreeSix) {
    // The limit of 20 is well above the 8 balls, so it plays no part. The stack goes up by 0.5
    // after balls 0, 3 and 6, which puts ball 7 at 1 + 3 x 0.5 = 2.5.
    MakeSpawner(20, false, 8);
    Frames(20);
    // The ball template is 0.5 high: ball 0 alone, then three per height.
    EXPECT_EQ(Heights(), (std::vector<float>{1.0f, 1.5f, 1.5f, 1.5f, 2.0f, 2.0f, 2.0f, 2.5f}));
}

TEST_F(BallTest, WithHeightChangeEveryBallIsOneStepHigherAndAFrameLater) {
    BallSpawner* spawner = MakeSpawner(20, true, 4, {{"m_freezeXY", true}, {"m_tennisBallMaterials", {"asset:materials/Red", "asset:materials/Green"}}});
    // Each ball waits a frame after it is made, then a frame for a free place.
    Frames(1);
    // Ball 0 comes in frame 1 and ball 1 in frame 3, two frames apart. At that pace ball 3 is due
    // in frame 7, well within the ten frames run below.
    EXPECT_EQ(spawner->spawnedTotal(), 1);
    Frames(1);
    EXPECT_EQ(spawner->spawnedTotal(), 1);
    Frames(1);
    EXPECT_EQ(spawner->spawnedTotal(), 2);
    Frames(10);
    EXPECT_EQ(Heights(), (std::vector<float>{1.0f, 1.5f, 2.0f, 2.5f}));
    std::set<std::string> looks;
    for (auto* b : Spawned(gm)) {
        auto* body = b->GetComponent<engine::Rigidbody>();
        // Despite the name m_freezeXY, the axes held are X and Z. Y stays free, so the balls can
        // still move up and down.
        EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezePositionZ);
        auto* material = b->GetComponent<engine::MeshRenderer>()->material();
        ASSERT_NE(material, nullptr);
        looks.insert(material->assetPath());
    }
    // Which material a ball gets is not fixed, so this checks only that each is one of the two,
    // not that both turn up.
    for (const auto& look : looks) EXPECT_TRUE(look == "materials/Red" || look == "materials/Green") << look;
}

TEST_F(BallTest, LimitHoldsTheStackAndAFreedPlaceAtTheLimitRestartsItAtTheBottom) {
    BallSpawner* spawner = MakeSpawner(4, false, 10);
    Frames(20);
    // Ball 2's wait ended with 3 = limit - 1 live balls: ball 3 starts again at the bottom.
    EXPECT_EQ(Heights(), (std::vector<float>{1.0f, 1.5f, 1.5f, 1.0f}));
    EXPECT_EQ(spawner->spawnedCounter(), 4);
    // Two places freed at once: the wait ends with 2 live balls, so the stack keeps rising.
    spawner->DecrementSpawnedCounter();
    // These calls lower the counter only; the balls themselves stay in the scene and still show in
    // Heights.
    spawner->DecrementSpawnedCounter();
    Frames(20);
    // Ball 3 raised the stack from the bottom to 1.5, where ball 4 goes. Its wait ends with 3 live
    // balls, limit - 1 again, so ball 5 is back at 1.0.
    EXPECT_EQ(Heights(), (std::vector<float>{1.0f, 1.5f, 1.5f, 1.0f, 1.5f, 1.0f}));
    EXPECT_EQ(spawner->spawnedCounter(), 4);
    // Six balls are out and four are left, so ten freed places offer more room than there are
    // balls. The total still stops at 10.
    for (int i = 0; i < 10; ++i) {
        spawner->DecrementSpawnedCounter();
        Frames(3);
    }
    EXPECT_EQ(spawner->spawnedTotal(), 10);  // never more than the level's items
}

TEST_F(BallTest, ALimitBelowOneIsReportedByTheLoaderAndTheDefaultIsUsed) {
    // Starts before the spawner is built, because the loader reports the bad value during Build.
    engine::LogCapture log;
    BallSpawner* spawner = MakeSpawner(0, false, 3, json::object(), 1);
    Frames(10);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "\"BallSpawner.m_spawnLimit\": 0 is out of range (1 to 1000)"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(spawner->spawnLimit(), 20);
    EXPECT_EQ(spawner->spawnedTotal(), 3);  // the stack is not stopped
}

TEST_F(BallTest, GateOpensWhileHeldAndClosesOnTheFirstFramePastTheGateTime) {
    BallSpawner* spawner = MakeSpawner(20, false, 1);
    // The gate is shut while its collider is enabled and open while it is disabled.
    auto* gate = spawner->gameObject()->transform()->Find("Gate")->gameObject()->GetComponent<engine::Collider>();
    Frames(2);
    EXPECT_TRUE(gate->enabled());
    Press();
    Frames(1);
    EXPECT_FALSE(gate->enabled());
    EXPECT_TRUE(spawner->gateOpen());
    Frames(10);
    Release();
    Frames(31);  // the last held frame counted one frame: dropTimer = 0.5 s, not past minGateOpenTime
    EXPECT_FALSE(gate->enabled());
    Frames(1);
    EXPECT_TRUE(gate->enabled());
    EXPECT_FALSE(spawner->gateOpen());
    Frames(5);
    EXPECT_TRUE(gate->enabled());
    // A new press keeps it open past the old deadline.
    Press();
    Frames(1);
    Release();
    Frames(20);
    Press();
    Frames(1);
    Release();
    Frames(20);
    // 41 frames have passed since the first release, more than the 32 that make 0.5 s, so the old
    // deadline is over. Counted from the last held frame of the second press it is only 21 frames,
    // so the gate is still open.
    EXPECT_FALSE(gate->enabled());
}

// ---- placement helpers ----

TEST_F(ConveyorTest, IntersectionTestUsesDistanceColliderPresenceAndPenetration) {
    auto make = [&](const char* name, float x, json collider) {
        json o = {{"name", name}, {"transform", At(x, 0, 0)}};
        // Passing null makes an object with no components at all, which is how "Bare" comes to
        // have no collider.
        if (!collider.is_null()) o["components"] = json::array({collider});
        return Build(o);
    };
    json cube = {{"type", "BoxCollider"}};
    engine::SceneObject* target = make("Target", 0, cube);
    engine::SceneObject* touching = make("Touching", 0.5f, cube);
    engine::SceneObject* apart = make("Apart", 3, cube);
    engine::SceneObject* bare = make("Bare", 0.2f, nullptr);
    engine::SceneObject* flat = make("Flat", 0.1f, {{"type", "MeshCollider"}, {"mesh", "Plane"}, {"convex", false}});
    using List = std::vector<engine::Ref<engine::SceneObject>>;
    engine::LogCapture log;
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, List{touching}, 2.0f));
    // The centres are 0.5 apart, so a distance of 0 or 0.4 rules the pair out although the
    // colliders overlap.
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, List{touching}, 0.0f));
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, List{touching}, 0.4f));  // farther than distance
    // Each entry is passed over for a reason of its own: no overlap, no collider, the target
    // itself, and a null reference.
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, List{apart, bare, target, nullptr}, 10.0f));
    // The distance is 0 and the other object is 0.3 away, yet the answer is true: a target with no
    // collider counts as intersecting whatever the distance.
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(bare, List{touching}, 0.0f));  // no collider of its own
    // A mesh collider that is not convex cannot be tested for penetration, so the answer is false
    // and the error line says so.
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, List{flat}, 2.0f));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Overlapping will happen. Flat needs a convex mesh collider"), 1);
}

TEST_F(ConveyorTest, RandomPointsStayInsideTheirVolumes) {
    // The collider's centre offset plays no part in the points: they lie within 1.5 x 2 = 3 of the
    // object's position. With the offset applied they would be around x = 25 and fail.
    engine::SceneObject* o = Build({{"name", "Sphere"}, {"transform", {{"position", {5, 0, 0}}, {"scale", {2, 1, 1}}}},
                                    {"components", {{{"type", "SphereCollider"}, {"radius", 1.5}, {"center", {10, 0, 0}}}}}});
    auto* sphere = o->GetComponent<engine::SphereCollider>();
    // Centre and size, in that order. The size along z is 0, so every point must have z = 2
    // exactly.
    engine::Bounds bounds({0, 1, 2}, {2, 4, 0});
    // The points are random, so many are drawn to make one that falls outside likely to show.
    for (int i = 0; i < 200; ++i) {
        glm::vec3 p = ColliderExtension::RandomPointInSphere(sphere);
        EXPECT_LE(glm::length(p - glm::vec3(5, 0, 0)), 3.0f + 1e-4f);  // radius x local X scale, around the transform
        glm::vec3 q = ColliderExtension::RandomPointInBounds(bounds);
        EXPECT_TRUE(bounds.Contains(q));
        EXPECT_FLOAT_EQ(q.z, 2.0f);
    }
}

TEST_F(ConveyorTest, CanvasPositionsAreRelativeToTheCanvasCentre) {
    auto* canvas = engine::SceneObject::Find("Canvas")->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    glm::vec2 size = canvas->rectTransform()->sizeDelta();
    struct Case { glm::vec3 viewport; glm::vec3 expected; };
    // The canvas position is (viewport - 0.5) x size, so a viewport y of 0.25 gives -size.y / 4.
    // The 7 in the last row shows that the incoming z is dropped.
    const Case cases[] = {
        {{0.5f, 0.5f, 0}, {0, 0, 0}},
        {{1, 1, 0}, {size.x / 2, size.y / 2, 0}},
        {{0, 0.25f, 7}, {-size.x / 2, -size.y / 4, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(CanvasPositioningExtensions::ViewportToCanvasPosition(canvas, c.viewport), c.expected);
    // Three quarters across the screen is a quarter of the canvas width right of the centre, and
    // half the height is the centre itself.
    glm::vec3 screen(engine::Screen::width() * 0.75f, engine::Screen::height() * 0.5f, 0);
    EXPECT_EQ(CanvasPositioningExtensions::ScreenToCanvasPosition(canvas, screen), glm::vec3(size.x / 4, 0, 0));
}
