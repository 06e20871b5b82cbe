// Transforms: the world pose (matrix, inverse, rotation, scale) a transform keeps between changes
// is that of its local poses and its parents' after every kind of change in the hierarchy.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <random>
#include <vector>

#include "platform/scene/object_api.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// The test fills in these pointers. The order root > a > b > c holds only until a case moves b, so
// the checks ask parent() for the hierarchy and don't assume it.
struct Chain {
    Transform* root;
    Transform* a;
    Transform* b;
    Transform* c;      // root > a > b > c
    Transform* other;  // a second root
    std::vector<Transform*> all() const { return {c, b, a, root, other}; }  // leaves first: a read brings its parents up to date
};

// The world pose worked out from the local poses alone.
glm::mat4 WorldMatrix(const Transform* t) {
    // The product scales a point first, then turns it, then moves it, so a transform's own scale
    // never stretches its own position.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                      glm::scale(glm::mat4(1.0f), t->localScale());
    // The parent's product stands on the left, which groups a chain as ((root * a) * b) * c. Float
    // products depend on grouping, so the bit-for-bit test below relies on this one.
    return t->parent() ? WorldMatrix(t->parent()) * local : local;
}
// Each level below a root is normalized, so rounding doesn't build up along the chain.
glm::quat WorldRotation(const Transform* t) { return t->parent() ? glm::normalize(WorldRotation(t->parent()) * t->localRotation()) : t->localRotation(); }
// Scales multiply axis by axis and ignore rotation. With a scaled by (2, 0.5, 3) and no scale on b
// or c, the leaf's answer is (2, 0.5, 3) even though b is turned by 60 degrees between them.
glm::vec3 WorldScale(const Transform* t) { return t->parent() ? WorldScale(t->parent()) * t->localScale() : t->localScale(); }

// Reads each kind of world value once and drops the results. Only the reads matter: they leave
// every transform with a computed pose that a later change has to make stale.
void ReadEverything(const Chain& chain) {
    for (Transform* t : chain.all()) {
        (void)t->position();
        (void)t->rotation();
        (void)t->lossyScale();
        (void)t->worldToLocalMatrix();
    }
}

// glm indexes by column first, so a failure at [3][1] is the y of the translation.
void ExpectNear(const glm::mat4& got, const glm::mat4& want) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(got[i][j], want[i][j], 1e-4f) << "[" << i << "][" << j << "]";
}

class TransformTest : public testsupport::EngineTest {};

TEST_F(TransformTest, WorldPoseFollowsEveryChangeAfterItWasRead) {
    struct ChangeCase {
        const char* name;
        std::function<void(Chain&)> change;
    };
    // Each change is applied alone to a newly built chain, so the cases don't build on one another
    // and their order doesn't matter.
    const ChangeCase cases[] = {
        {"root turned", [](Chain& s) { s.root->setLocalRotation(Transform::EulerToQuat({10, 70, -20})); }},
        {"root moved", [](Chain& s) { s.root->setLocalPosition({-4, 2, 9}); }},
        {"middle scaled", [](Chain& s) { s.a->setLocalScale({2, 0.5f, 3}); }},
        {"root placed in world space", [](Chain& s) { s.root->SetPositionAndRotation({1, 1, 1}, Transform::EulerToQuat({0, 0, 45})); }},
        {"middle turned in world space", [](Chain& s) { s.b->setRotation(Transform::EulerToQuat({30, 0, 0})); }},
        {"moved under the other root, world pose kept", [](Chain& s) { s.b->SetParent(s.other, true); }},
        {"moved under the other root, local pose kept", [](Chain& s) { s.b->SetParent(s.other, false); }},
        {"made a root", [](Chain& s) { s.b->SetParent(nullptr, true); }},
        {"leaf turned", [](Chain& s) { s.c->Rotate({0, 90, 0}); }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Chain s;
        s.root = SceneObject::Create("Root")->transform();
        s.a = SceneObject::Create("A", s.root)->transform();
        s.b = SceneObject::Create("B", s.a)->transform();
        s.c = SceneObject::Create("C", s.b)->transform();
        s.other = SceneObject::Create("Other")->transform();
        s.root->setLocalPosition({1, 2, 3});
        s.root->setLocalRotation(Transform::EulerToQuat({0, 30, 0}));
        s.a->setLocalPosition({0, 1, 0});
        s.a->setLocalScale({1.5f, 1.5f, 1.5f});
        // With a's uniform scale of 1.5 and its offset (0, 1, 0), this puts b at (3, 1, -1.5) in
        // root's space.
        s.b->setLocalPosition({2, 0, -1});
        s.b->setLocalRotation(Transform::EulerToQuat({0, 0, 60}));
        s.c->setLocalPosition({0.5f, 0.5f, 0});
        s.other->setLocalPosition({-3, 0, 5});
        s.other->setLocalRotation(Transform::EulerToQuat({45, 0, 0}));
        s.other->setLocalScale({0.5f, 2, 1});
        // Without this read a forgotten update could go unnoticed, because the first read after
        // the change would compute the pose anyway.
        ReadEverything(s);

        c.change(s);
        for (Transform* t : s.all()) {
            SCOPED_TRACE(t->gameObject()->name());
            const glm::mat4 world = WorldMatrix(t);
            ExpectNear(t->localToWorldMatrix(), world);
            // None of the scales used in this test has a zero axis, so the inverse exists in every
            // case.
            ExpectNear(t->worldToLocalMatrix(), glm::inverse(world));
            const glm::quat r = t->rotation(), want = WorldRotation(t);
            // q and -q are the same rotation, and their dot product is -1, hence the absolute
            // value.
            EXPECT_NEAR(std::abs(glm::dot(r, want)), 1.0f, 1e-5f);
            const glm::vec3 scale = t->lossyScale(), wantScale = WorldScale(t);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(scale[i], wantScale[i], 1e-5f);
        }
        // Placing the leaf in world space goes through its parent's inverse.
        const glm::vec3 target(7, -2, 4);
        // b remains the leaf's parent in every case, so this runs against each changed parent
        // pose.
        s.c->setPosition(target);
        const glm::vec3 placed = s.c->position();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(placed[i], target[i], 1e-4f);
        // Roots are gathered before the first one is destroyed, so no transform is asked for its
        // parent after its object is gone. "made a root" leaves three of them.
        std::vector<SceneObject*> roots;
        for (Transform* t : s.all())
            if (!t->parent()) roots.push_back(t->gameObject());
        for (SceneObject* o : roots) DestroyImmediate(o);
    }
}

// Counts the transform events of its object (its own moves and its parents').
class MoveListener : public Component {
public:
    int heard = 0;
    bool WantsTransformEvents() const override { return true; }
    void OnTransformChanged() override { ++heard; }
};

// The world matrix is the product of the local poses' matrices to the bit, signs of zero
// included: a seeded sweep of chains of four with turned, mirrored, flattened and far poses.
TEST_F(TransformTest, WorldMatrixHasTheBitsOfTheProductOfTheLocalPoses) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    auto pick = [&](std::initializer_list<float> special) {
        // With n special values the index runs from 0 to n + 1, and the last two choices give a
        // random number. Three specials therefore leave two chances in five for one, in the unit
        // range or a thousand times wider.
        int i = static_cast<int>(rng() % (special.size() + 2));
        return i < static_cast<int>(special.size()) ? special.begin()[i] : unit(rng) * (rng() % 2 ? 1.0f : 1000.0f);
    };
    Transform* root = SceneObject::Create("Root")->transform();
    Transform* a = SceneObject::Create("A", root)->transform();
    Transform* b = SceneObject::Create("B", a)->transform();
    Transform* c = SceneObject::Create("C", b)->transform();
    for (int round = 0; round < 300; ++round) {
        for (Transform* t : {root, a, b, c}) {
            // Near 3e7 neighbouring floats are 2 apart, so small offsets round away, and a
            // different order of additions would show in the bits.
            t->setLocalPosition({pick({0.0f, -0.0f, 1e-30f}), pick({0.0f, -0.0f}), pick({-0.0f, 3e7f})});
            glm::quat q(pick({1.0f, 0.0f, -0.0f}), pick({0.0f, -0.0f}), pick({0.0f, -0.0f, 1.0f}), pick({0.0f, -0.0f}));
            // Negative zero compares equal to zero, so this also replaces an all-zero quaternion
            // with mixed signs by the identity.
            t->setLocalRotation(q == glm::quat(0, 0, 0, 0) ? glm::quat(1, 0, 0, 0) : q);
            // A zero axis leaves the matrix without an inverse, so only the forward matrix is
            // compared here.
            t->setLocalScale({pick({1.0f, -1.0f, 0.0f, -0.0f}), pick({1.0f, 2.0f}), pick({1.0f, -3.0f, 0.0f})});
        }
        for (Transform* t : {c, b, a, root}) {
            glm::mat4 want = WorldMatrix(t);
            // Bytes are compared because == takes 0.0f and -0.0f as equal and would miss a changed
            // sign.
            EXPECT_EQ(std::memcmp(&t->localToWorldMatrix(), &want, sizeof want), 0) << "round " << round << ", " << t->name();
        }
    }
}

TEST_F(TransformTest, ComponentsAddedAfterMovesHearTheNextOnesAndRemovedOnesStop) {
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* child = SceneObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    parent->transform()->setLocalPosition({1, 0, 0});  // moves made while no component listens
    child->transform()->setLocalPosition({0, 1, 0});
    auto* onChild = child->AddComponent<MoveListener>();
    auto* onParent = parent->AddComponent<MoveListener>();
    (void)child->transform()->position();  // (a move reaches a child whose pose was read since its last change)
    parent->transform()->setLocalPosition({2, 0, 0});
    EXPECT_EQ(onParent->heard, 1);
    EXPECT_EQ(onChild->heard, 1);  // a parent's move
    (void)child->transform()->position();
    child->transform()->setLocalPosition({0, 2, 0});
    // One event came from the parent's move and one from the child's own.
    EXPECT_EQ(onChild->heard, 2);
    DestroyImmediate(onChild);
    auto* second = child->AddComponent<MoveListener>();
    (void)child->transform()->position();
    child->transform()->setLocalPosition({0, 3, 0});
    EXPECT_EQ(second->heard, 1);
    DestroyImmediate(second);
    (void)child->transform()->position();
    child->transform()->setLocalPosition({0, 4, 0});  // nothing left to hear it
    // The child has moved three times since the parent's single event, so a child's move isn't
    // reported upwards.
    EXPECT_EQ(onParent->heard, 1);
}

}  // namespace
