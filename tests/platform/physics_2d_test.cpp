// 2D triggers: overlap geometry in the XY plane and the enter / stay / exit rules.
#include <gtest/gtest.h>

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_2d_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/runtime/engine_hub.h"
#include "platform/scene/object_api.h"
#include "platform/scene/project_settings.h"
#include "physics_test_support.h"

using namespace engine;

namespace {

// Counts calls without looking at the other collider, so a test must arrange which pairs can
// report to it.
class Log2D : public Behaviour {
public:
    int enter = 0, stay = 0, exit = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++enter; }
    void OnTriggerStay2D(Collider2D*) override { ++stay; }
    void OnTriggerExit2D(Collider2D*) override { ++exit; }
};

class Physics2DTest : public physics_test::PhysicsTest {
protected:
    // Size is the full width: a unit square at the origin spans -0.5 to 0.5. Turn is in degrees
    // about Z. Squares sit at depth 3 and circles at -2, so a mixed pair overlaps only if depth is
    // ignored.
    static Collider2D* Square(const char* name, glm::vec2 pos, glm::vec2 size, float turn = 0) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->setPosition({pos, 3.0f});  // depth does not matter
        o->transform()->setEulerAngles({0, 0, turn});
        auto* c = o->AddComponent<BoxCollider2D>();
        c->setSize(size);
        return c;
    }
    static Collider2D* Circle(const char* name, glm::vec2 pos, float r) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->setPosition({pos, -2.0f});
        auto* c = o->AddComponent<CircleCollider2D>();
        c->setRadius(r);
        return c;
    }
};

TEST_F(Physics2DTest, OverlapGeometryInThePlane) {
    struct Case {
        const char* name;
        Collider2D* a;
        Collider2D* b;
        bool overlap;
    };
    // Touching edges do not count as overlap. Turned by 45 degrees, a unit square reaches 0.707
    // along X, past the neighbour's edge at 0.65. In the diagonal miss the X ranges still overlap
    // (0.707 against 0.7), so only the turned square's own axis separates them: its face lies 0.5
    // out, the other's corner 0.99. The circle at (0.9, 0.9) is 0.566 from the box corner, more
    // than its radius of 0.5, although their bounding boxes overlap.
    const Case cases[] = {
        {"boxes apart", Square("a", {0, 0}, {1, 1}), Square("b", {1.1f, 0}, {1, 1}), false},
        {"boxes touching", Square("a", {0, 0}, {1, 1}), Square("b", {1.0f, 0}, {1, 1}), false},
        {"boxes overlap", Square("a", {0, 0}, {1, 1}), Square("b", {0.9f, 0.9f}, {1, 1}), true},
        {"turned box reaches the corner gap", Square("a", {0, 0}, {1, 1}, 45), Square("b", {1.15f, 0}, {1, 1}), true},
        {"turned box misses on the diagonal", Square("a", {0, 0}, {1, 1}, 45), Square("b", {1.2f, 1.2f}, {1, 1}), false},
        {"circles overlap", Circle("a", {0, 0}, 0.5f), Circle("b", {0.9f, 0}, 0.5f), true},
        {"circles apart", Circle("a", {0, 0}, 0.5f), Circle("b", {0, 1.01f}, 0.5f), false},
        {"circle by box side", Circle("a", {0.9f, 0}, 0.5f), Square("b", {0, 0}, {1, 1}), true},
        {"circle off box corner", Circle("a", {0.9f, 0.9f}, 0.5f), Square("b", {0, 0}, {1, 1}), false},
        {"offset moves the shape", Square("a", {0, 0}, {1, 1}), Circle("b", {3, 0}, 0.5f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asked in both directions, since the answer must not depend on which shape is the caller.
        EXPECT_EQ(c.a->OverlapCollider(*c.b), c.overlap);
        EXPECT_EQ(c.b->OverlapCollider(*c.a), c.overlap);
    }
    // Index 9 is the offset case, so it has to remain the tenth entry.
    cases[9].a->setOffset({2.4f, 0});  // reaches 2.9, the circle starts at 2.5
    EXPECT_TRUE(cases[9].a->OverlapCollider(*cases[9].b));
    // The shrunken circle now starts at 2.95, just beyond the box's edge at 2.9.
    cases[9].b->transform()->setLocalScale({0.1f, 0.1f, 1});  // radius 0.05
    EXPECT_FALSE(cases[9].a->OverlapCollider(*cases[9].b));
}

TEST_F(Physics2DTest, TriggerNeedsABodyOnOneSideAndReportsEnterStayExit) {
    Collider2D* zone = Square("Zone", {0, 0}, {2, 2});
    zone->setIsTrigger(true);
    auto* zoneLog = zone->gameObject()->AddComponent<Log2D>();
    Collider2D* loose = Circle("Loose", {0.5f, 0}, 0.3f);  // no body: never reported
    auto* looseLog = loose->gameObject()->AddComponent<Log2D>();
    Collider2D* marked = Circle("Marked", {-0.5f, 0}, 0.3f);
    marked->gameObject()->AddComponent<Rigidbody2D>();
    auto* markedLog = marked->gameObject()->AddComponent<Log2D>();
    // The step that reports enter does not report stay as well, so five steps give one enter and
    // four stays.
    Steps(5);
    EXPECT_EQ(looseLog->enter, 0);
    EXPECT_EQ(markedLog->enter, 1);
    EXPECT_EQ(markedLog->stay, 4);
    // The loose circle also lies inside the zone; if it were reported, this would be 2.
    EXPECT_EQ(zoneLog->enter, 1);
    marked->transform()->setPosition({5, 0, 0});
    // The second step shows that exit comes once and that no stay follows it.
    Steps(2);
    EXPECT_EQ(markedLog->exit, 1);
    EXPECT_EQ(zoneLog->exit, 1);
    EXPECT_EQ(markedLog->stay, 4);
    // Back in, then ended by switching the zone off, then by destroying the ball.
    marked->transform()->setPosition({0, 0, 0});
    Steps(1);
    // Switching a collider off ends its pairs at the next step, with an exit just as if the shapes
    // had parted.
    zone->setEnabled(false);
    Steps(1);
    EXPECT_EQ(markedLog->enter, 2);
    EXPECT_EQ(markedLog->exit, 2);
    zone->setEnabled(true);
    Steps(1);
    // The surviving side still hears the exit of a destroyed partner, which brings the zone to
    // three enters and three exits.
    Destroy(marked->gameObject());
    Steps(1);
    EXPECT_EQ(zoneLog->enter, 3);
    EXPECT_EQ(zoneLog->exit, 3);
}

TEST_F(Physics2DTest, LayerMatrixFiltersTwoDimensionalPairs) {
    Collider2D* zone = Square("Zone", {0, 0}, {2, 2});
    zone->setIsTrigger(true);
    // Here the body is on the trigger itself, which also satisfies the rule that one side needs
    // one.
    zone->gameObject()->AddComponent<Rigidbody2D>();
    auto* log = zone->gameObject()->AddComponent<Log2D>();
    Collider2D* water = Circle("Water", {0, 0}, 0.5f);
    water->gameObject()->setLayer(LayerMask::NameToLayer("Water"));
    m_engine->project().SetLayersCollide(0, LayerMask::NameToLayer("Water"), false);
    Steps(3);
    EXPECT_EQ(log->enter, 0);
    // Changing the layer alone, without moving anything, lets the pair through at the next step,
    // so the filter must be applied anew and not remembered from the start.
    water->gameObject()->setLayer(0);
    Steps(1);
    EXPECT_EQ(log->enter, 1);
}

}  // namespace

// The 2D world is usable with no engine running: a step and a destroyed collider are no-ops.
TEST(Physics2DWorldAlone, StepsAndHearsOfDestroyedCollidersWithNoEngine) {
    // Stops the test if an engine is still running, since the checks below would then say nothing
    // about a world on its own.
    ASSERT_FALSE(EngineHub::Exists());
    Physics2DWorld world;
    world.PhysicsStep(0.02f);
    world.Destroyed(nullptr);
    EXPECT_EQ(world.pairCount(), 0);
}
