// Queries: penetration of placed colliders, rays, sphere overlaps and collider bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "platform/content/instantiate.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"
#include "platform/scene/project_settings.h"
#include "physics_test_support.h"

using namespace engine;

namespace {

// Checks the answers of the physics queries against numbers worked out by hand or against a second
// way of computing the same value. The tests place colliders with the fixture's helpers and query
// them straight away; only the last test runs simulation steps, to see mesh colliders in contact
// with bodies. Two tests guard exact results: remembered bounds are compared with those of a fresh
// copy of the tree, and box bounds with a corner-by-corner calculation. Several tests change the
// same objects or query settings step by step, so later checks depend on the order of the earlier
// lines.
class PhysicsQueryTest : public physics_test::PhysicsTest {};

TEST_F(PhysicsQueryTest, ComputePenetrationGivesTheWayOutForPlacedColliders) {
    Collider* sphere = Ball("S", {100, 0, 0})->GetComponent<Collider>();  // where they stand does not matter
    Collider* box = Box("B", {-100, 0, 0}, {2, 2, 2})->GetComponent<Collider>();
    SceneObject* scaled = Ball("Big", {0, 50, 0});
    scaled->transform()->setLocalScale(glm::vec3(2.0f));  // radius 1
    Collider* big = scaled->GetComponent<Collider>();
    struct Case {
        const char* name;
        Collider* a;
        glm::vec3 pa;
        Collider* b;
        glm::vec3 pb;
        bool overlap;
        glm::vec3 direction;
        float distance;
    };
    // The direction is the way the first collider has to move, which is why swapping box and
    // sphere flips its sign. The distance is the reach of both minus the gap between centres:
    // spheres 0.5 + 0.5 - 0.8 = 0.2, sphere on box 1 + 0.5 - 1.3 = 0.2, scaled sphere 1 + 0.5 -
    // 1.4 = 0.1. The boxes reach 1 + 1 = 2, short of 2.1. One sphere can stand on both sides
    // because the poses come from the arguments.
    const Case cases[] = {
        {"spheres apart", sphere, {0, 0, 0}, sphere, {1.2f, 0, 0}, false, {}, 0},
        {"spheres overlap", sphere, {0, 0, 0}, sphere, {0.8f, 0, 0}, true, {-1, 0, 0}, 0.2f},
        {"sphere on box top", sphere, {0, 1.3f, 0}, box, {0, 0, 0}, true, {0, 1, 0}, 0.2f},
        {"box under sphere", box, {0, 0, 0}, sphere, {0, 1.3f, 0}, true, {0, -1, 0}, 0.2f},
        {"scaled sphere", big, {0, 0, 0}, sphere, {0, 0, 1.4f}, true, {0, 0, -1}, 0.1f},
        {"boxes touching edge", box, {0, 0, 0}, box, {2.1f, 0, 0}, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start values that no case expects, so a hit that leaves an output unwritten fails the
        // comparison below.
        glm::vec3 dir(9.0f);
        float dist = -1.0f;
        bool hit = Physics::ComputePenetration(c.a, c.pa, glm::quat(1, 0, 0, 0), c.b, c.pb, glm::quat(1, 0, 0, 0), &dir, &dist);
        EXPECT_EQ(hit, c.overlap);
        if (!c.overlap) continue;
        EXPECT_NEAR(glm::length(dir - c.direction), 0.0f, 1e-3f);
        EXPECT_NEAR(dist, c.distance, 2e-3f);
    }
    // Rotation counts: a long box turned 90 degrees about Y reaches along Z.
    Collider* plank = Box("Plank", {0, 0, 0}, {4, 0.2f, 0.2f})->GetComponent<Collider>();
    // Turned, the plank reaches 2 along Z but only 0.1 along X. The sphere at 2.2 starts at 2.2 -
    // 0.5 = 1.7, so it overlaps on Z and misses on X; with the rotation ignored both answers would
    // swap. Null outputs are allowed when only the yes or no matters.
    glm::quat turned = Transform::EulerToQuat({0, 90, 0});
    EXPECT_TRUE(Physics::ComputePenetration(plank, {0, 0, 0}, turned, sphere, {0, 0, 2.2f}, {1, 0, 0, 0}, nullptr, nullptr));
    EXPECT_FALSE(Physics::ComputePenetration(plank, {0, 0, 0}, turned, sphere, {2.2f, 0, 0}, {1, 0, 0, 0}, nullptr, nullptr));
}

TEST_F(PhysicsQueryTest, RaycastFindsTheNearestOnTheMaskedLayersAndSeesCodeMoves) {
    SceneObject* near = Box("Near", {0, 0, 5}, {1, 1, 1});
    SceneObject* far = Box("Far", {0, 0, 10}, {1, 1, 1});
    // Only Far gets a body, so the hits below can tell a collider without one (null rigidbody)
    // from one that has it.
    Rigidbody* farBody = Body(far, true);
    Box("Zone", {0, 0, 2}, {1, 1, 1}, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, &hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Zone");  // triggers count by default
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    // Stays off for the rest of the test: the short ray and the RaycastAll count below both rely
    // on Zone being skipped.
    Physics::setQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, &hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Near");
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f, &hit));  // too short
    near->setLayer(LayerMask::NameToLayer("Water"));
    // The inverted mask means every layer except Water, so the ray passes through Near and reaches
    // Far behind it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, &hit, ~LayerMask::GetMask({"Water"})));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Far");
    EXPECT_EQ(hit.rigidbody, farBody);
    near->transform()->setPosition({0, 0, 20});  // moved by code, seen by the next query without a step
    // The two hits are Near and Far. Without a mask argument the Water layer counts again, while
    // Zone is still left out as a trigger.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100).size(), 2u);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100, &hit));  // no direction
}

TEST_F(PhysicsQueryTest, OverlapSphereListsWhatItPenetrates) {
    Box("A", {0, 0, 0}, {1, 1, 1});
    Ball("B", {1.4f, 0, 0});
    Ball("Touching", {-2.0f, 0, 0});  // its surface is exactly 1 from the centre: not inside
    Box("Far", {10, 0, 0}, {1, 1, 1});
    // B comes as near as 1.4 - 0.5 = 0.9 and is inside. Touching comes to 2.0 - 0.5 = 1.5, exactly
    // the query radius, and a bare touch does not count.
    std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 0}, 1.5f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->gameObject()->name(), "A");
    EXPECT_EQ(found[1]->gameObject()->name(), "B");
    EXPECT_FALSE(Physics::CheckSphere({5, 5, 5}, 1.0f));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.5f, 0).empty());  // no layer
}

TEST_F(PhysicsQueryTest, BoundsFollowShapeTransformAndState) {
    SceneObject* box = Box("Box", {1, 2, 3}, {4, 2, 1});
    box->transform()->setEulerAngles({0, 90, 0});
    Bounds b = box->GetComponent<Collider>()->bounds();
    EXPECT_NEAR(glm::length(b.center - glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(b.size() - glm::vec3(1, 2, 4)), 0.0f, 1e-4f);  // turned: width and depth swap

    SceneObject* ball = Ball("Ball", {0, 0, 0}, 0.5f);
    ball->transform()->setLocalScale({1, 3, 1});
    EXPECT_NEAR(ball->GetComponent<Collider>()->bounds().extents.x, 1.5f, 1e-5f);  // the largest axis scales a sphere

    auto* capsule = SceneObject::Create("Capsule")->AddComponent<CapsuleCollider>();
    capsule->setDirection(2);
    EXPECT_NEAR(glm::length(capsule->bounds().size() - glm::vec3(1, 1, 2)), 0.0f, 1e-5f);

    auto* plane = SceneObject::Create("Plane")->AddComponent<MeshCollider>();
    plane->setMesh(ColliderMesh::Plane);
    EXPECT_NEAR(glm::length(plane->bounds().size() - glm::vec3(10, 0, 10)), 0.0f, 1e-5f);

    // A disabled collider reports an empty box, although its bounds were read while it was
    // enabled.
    box->GetComponent<Collider>()->setEnabled(false);
    EXPECT_EQ(box->GetComponent<Collider>()->bounds().size(), glm::vec3(0.0f));
}

// Bounds are remembered between calls. After each change (the object's own pose, a parent's,
// shapes, switching off and on, a new parent) they must equal, bit for bit, those of a copy of the
// tree made just then, which has nothing remembered.
TEST_F(PhysicsQueryTest, RememberedBoundsEqualThoseOfAFreshCopyAfterEveryChange) {
    SceneObject* root = SceneObject::Create("Root");
    root->transform()->setPosition({1, 2, 3});
    auto child = [&](const char* name) { return SceneObject::Create(name, root->transform()); };
    auto* box = child("Box")->AddComponent<BoxCollider>();
    auto* ball = child("Ball")->AddComponent<SphereCollider>();
    auto* capsule = child("Capsule")->AddComponent<CapsuleCollider>();
    auto* mesh = child("Mesh")->AddComponent<MeshCollider>();
    // This collider sits on the root itself, so the loops over all colliders below also move and
    // turn the root.
    auto* top = root->AddComponent<BoxCollider>();
    const std::vector<Collider*> colliders = {box, ball, capsule, mesh, top};
    Transform* bt = box->transform();
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes pile up: each one starts from the state the previous ones left, so reordering
    // them changes what is tested.
    const Change changes[] = {
        {"as made", [] {}},
        {"children moved", [&] {
             for (Collider* c : colliders) c->transform()->setLocalPosition(c->transform()->localPosition() + glm::vec3(0.3f, -1.1f, 2.7f));
         }},
        {"root turned", [&] { root->transform()->setEulerAngles({10, 33, -5}); }},
        {"root scaled unevenly", [&] { root->transform()->setLocalScale({1.5f, 0.5f, 2.25f}); }},
        {"children turned", [&] {
             for (Collider* c : colliders) c->transform()->setLocalEulerAngles({-20, 45, 70});
         }},
        {"shapes changed", [&] {
             box->setSize({2, 1, 3});
             box->setCenter({0.1f, 0.2f, -0.3f});
             ball->setRadius(0.7f);
             capsule->setHeight(3.0f);
             capsule->setDirection(0);
             mesh->setMesh(ColliderMesh::Cylinder);
         }},
        {"root moved again", [&] { root->transform()->setPosition({-4, 0.5f, 9}); }},
        {"switched off and on", [&] {
             box->setEnabled(false);
             (void)box->bounds();
             box->setEnabled(true);
         }},
        {"box taken out of the tree", [&] { bt->SetParent(nullptr); }},
        {"old root moved", [&] { root->transform()->setPosition({0, 0, 0}); }},
        {"box switched off", [&] { box->setEnabled(false); }},
    };
    for (const Change& change : changes) {
        change.apply();
        for (Collider* c : colliders) {
            // Read twice on purpose: the first call has to notice the change, the second may
            // answer from memory, and both must match the copy.
            const Bounds first = c->bounds(), again = c->bounds();
            // The whole tree is copied, not just the collider's object, because the parents' poses
            // and scales shape the bounds too.
            SceneObject* from = c->transform()->root()->gameObject();
            SceneObject* copy = Instantiate(from, from->transform()->localPosition(), from->transform()->localRotation());
            // The search by name is for children, so a collider on the root takes the copy itself.
            // The children's names must stay unique for this to find the right one.
            Transform* mirror = from == c->gameObject() ? copy->transform() : copy->transform()->Find(c->gameObject()->name());
            ASSERT_NE(mirror, nullptr);
            const Bounds fresh = mirror->gameObject()->GetComponent<Collider>()->bounds();
            EXPECT_EQ(std::memcmp(&first, &fresh, sizeof(Bounds)), 0) << change.name << ": " << c->gameObject()->name();
            EXPECT_EQ(std::memcmp(&again, &fresh, sizeof(Bounds)), 0) << change.name << ": " << c->gameObject()->name();
            // Removed at once, since no frame runs in this loop to carry out a delayed Destroy;
            // otherwise 11 changes times 5 colliders would leave 55 copies behind.
            DestroyImmediate(copy);
        }
    }
}

// The box bounds come from the two values each corner coordinate takes; they must equal, bit for
// bit, the plain way: every corner through the matrix, taken in order with Bounds::Encapsulate.
TEST_F(PhysicsQueryTest, BoxBoundsEqualThoseOfEveryCornerThroughTheMatrix) {
    // A fixed seed repeats the same cases on each run of a build, so the case number in a failure
    // is enough to find it again.
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto vec = [&](float lo, float hi) { return glm::vec3(uniform(lo, hi), uniform(lo, hi), uniform(lo, hi)); };
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* object = SceneObject::Create("Object", parent->transform());
    auto* box = object->AddComponent<BoxCollider>();
    for (int i = 0; i < 2000; ++i) {
        const float far = i % 4 == 0 ? 5000.0f : 20.0f;  // some far from the origin, where rounding shows
        parent->transform()->setPosition(vec(-far, far));
        parent->transform()->setEulerAngles(vec(0, 360));
        // An uneven parent scale over a turned child skews the box, so its corners no longer form
        // a rectangular block. The periods 4, 3 and 5 share no factor, so every mix of the special
        // cases turns up within 60 rounds.
        parent->transform()->setLocalScale(i % 3 == 0 ? glm::vec3(1.0f) : vec(0.1f, 4.0f));
        object->transform()->setLocalPosition(vec(-3, 3));
        object->transform()->setLocalEulerAngles(vec(0, 360));
        object->transform()->setLocalScale(vec(0.2f, 3.0f));
        box->setSize(vec(0.01f, 6.0f));
        box->setCenter(i % 5 == 0 ? glm::vec3(0.0f) : vec(-2, 2));
        const glm::mat4& m = object->transform()->localToWorldMatrix();
        Bounds expected;
        for (int k = 0; k < 8; ++k) {
            // Each bit of k picks the side on one axis: k = 5 has bits 0 and 2 set and gives (+,
            // -, +).
            const glm::vec3 corner = box->center() + box->size() * 0.5f * glm::vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
            const glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
            // The first corner starts the box as a point; encapsulating into a default Bounds
            // could draw in a point that is no corner.
            if (k == 0) expected = Bounds(w, glm::vec3(0.0f));
            else expected.Encapsulate(w);
        }
        const Bounds got = box->bounds();
        ASSERT_EQ(std::memcmp(&got, &expected, sizeof(Bounds)), 0) << "case " << i;
    }
}

TEST_F(PhysicsQueryTest, FlatMeshFloorHoldsABallAndABodyFallsBackToConvex) {
    auto* floor = SceneObject::Create("Floor")->AddComponent<MeshCollider>();
    floor->setMesh(ColliderMesh::Plane);  // two triangles, static
    SceneObject* ball = Ball("Ball", {0, 2, 0});
    Body(ball);
    SceneObject* quad = SceneObject::Create("Card");
    quad->transform()->setPosition({3, 0.01f, 0});  // a 1 cm slab only survives a gentle landing
    quad->transform()->setEulerAngles({90, 0, 0});
    auto* card = quad->AddComponent<MeshCollider>();
    card->setMesh(ColliderMesh::Quad);
    Body(quad);  // not convex on a body: used as its hull, with one warning
    // Capturing starts after the body was added, so the one expected warning has to come during
    // the steps, and only once in all 100.
    engine::LogCapture log;
    Steps(100);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    // Half the slab, 0.005, plus the floor's skin of 0.01 gives 0.015.
    EXPECT_NEAR(quad->transform()->position().y, 0.015f, 0.005f);  // a 1 cm slab on the floor's 1 cm skin
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "non-convex"), 1);
}

}  // namespace
