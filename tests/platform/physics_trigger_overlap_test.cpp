// A trigger's answers against GJK run here on the same shapes and poses: the world decides most
// cases without GJK, and wherever it does, its answer must be GJK's. Poses are seeded and gathered
// about where the two shapes start to touch (faces, edges, corners; tilted, turned, square-on), or
// anywhere inside from there, where a wrong shortcut would show.
#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "physics_test_support.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"

namespace trigger_overlap_test {

using engine::Collider;
using engine::SceneObject;

// One collider of an item, described for the engine and mirrored as the Bullet shape the engine
// builds for it at unit scale: a box's margin lies inside it (4 cm, or its thinnest half extent),
// a sphere's and a capsule's margin is their radius.
struct Part {
    enum class Kind { Box, Sphere, Capsule } kind;
    glm::vec3 size{1.0f};  // box
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule, caps included
    int axis = 1;          // capsule
    glm::vec3 center{0.0f};

    std::unique_ptr<btConvexShape> Shape() const {
        switch (kind) {
            case Kind::Box: {
                auto box = std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f);
                box->setMargin(std::min(0.04f, 0.5f * std::min({size.x, size.y, size.z})));
                return box;
            }
            case Kind::Sphere: return std::make_unique<btSphereShape>(radius);
            case Kind::Capsule:
                if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, height - 2 * radius);
                if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, height - 2 * radius);
                return std::make_unique<btCapsuleShape>(radius, height - 2 * radius);
        }
        return nullptr;
    }
    Collider* AddTo(SceneObject* o, bool trigger = false) const {
        Collider* c = nullptr;
        switch (kind) {
            case Kind::Box: {
                auto* box = o->AddComponent<engine::BoxCollider>();
                box->setSize(size);
                box->setCenter(center);
                c = box;
                break;
            }
            case Kind::Sphere: {
                auto* sphere = o->AddComponent<engine::SphereCollider>();
                sphere->setRadius(radius);
                sphere->setCenter(center);
                c = sphere;
                break;
            }
            case Kind::Capsule: {
                auto* capsule = o->AddComponent<engine::CapsuleCollider>();
                capsule->setRadius(radius);
                capsule->setHeight(height);
                capsule->setDirection(axis);
                capsule->setCenter(center);
                c = capsule;
                break;
            }
        }
        c->setIsTrigger(trigger);
        return c;
    }
};

Part BoxPart(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f)) { return {Part::Kind::Box, size, 0.5f, 2.0f, 1, center}; }
Part SpherePart(float r, glm::vec3 center = glm::vec3(0.0f)) { return {Part::Kind::Sphere, glm::vec3(1.0f), r, 2.0f, 1, center}; }
Part CapsulePart(float r, float h, int axis, glm::vec3 center = glm::vec3(0.0f)) { return {Part::Kind::Capsule, glm::vec3(1.0f), r, h, axis, center}; }

// The colliders the trigger heard of in the last step (enter or stay).
class Presence : public engine::Behaviour {
public:
    std::vector<Collider*> inside;
    void OnTriggerEnter(Collider* o) override { inside.push_back(o); }
    void OnTriggerStay(Collider* o) override { inside.push_back(o); }
};

class PoseSource {
public:
    explicit PoseSource(unsigned seed) : m_rng(seed) {}
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(m_rng); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    btQuaternion Rotation() {
        std::normal_distribution<float> n;
        return btQuaternion(n(m_rng), n(m_rng), n(m_rng), n(m_rng)).normalized();
    }
    btVector3 Direction() {
        std::normal_distribution<float> n;
        btVector3 v(n(m_rng), n(m_rng), n(m_rng));
        return v.length2() > 1e-8f ? v.normalized() : btVector3(1, 0, 0);
    }
    // Square to the trigger (quarter turns), nudged by nothing, by a hair, or by a little.
    btQuaternion SquareRotation() {
        static const btVector3 kAxes[3] = {btVector3(1, 0, 0), btVector3(0, 1, 0), btVector3(0, 0, 1)};
        btQuaternion q = btQuaternion::getIdentity();
        for (int i = 0; i < 2; ++i) q = q * btQuaternion(kAxes[Pick(3)], SIMD_HALF_PI * float(Pick(4)));
        static const float kNudges[] = {0.0f, 1e-6f, 1e-4f, 1e-2f};
        if (const float nudge = kNudges[Pick(4)]; nudge > 0) q = q * btQuaternion(Direction(), nudge);
        return q;
    }
    // Away from the origin, so the change of frame rounds as it does in a level.
    btTransform TriggerPose() {
        const btVector3 at(Uniform(-40, 40), Uniform(-5, 5), Uniform(-40, 40));
        switch (Pick(3)) {
            case 0: return btTransform(btQuaternion::getIdentity(), at);
            case 1: return btTransform(btQuaternion(btVector3(0, 1, 0), Uniform(-SIMD_PI, SIMD_PI)), at);  // a turned belt
            default: return btTransform(Rotation(), at);
        }
    }

private:
    std::mt19937 m_rng;
};

enum class Answer { Apart, Overlap, Undecided };

// Whether the shapes' bounding boxes meet, the first test the world makes.
bool BoxesMeet(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb) {
    btVector3 loA, hiA, loB, hiB;
    a->getAabb(ta, loA, hiA);
    b->getAabb(tb, loB, hiB);
    return TestAabbAgainstAabb2(loA, hiA, loB, hiB);
}

// GJK on the cores with the margins added after, as the world runs it when it cannot tell sooner
// (the start direction in a's frame, where the solver works).
Answer Gjk(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb, const btVector3& guess) {
    btGjkEpaSolver2::sResults r;
    if (btGjkEpaSolver2::Distance(a, ta, b, tb, guess, r)) return r.distance < a->getMargin() + b->getMargin() ? Answer::Overlap : Answer::Apart;
    return r.status == btGjkEpaSolver2::sResults::Penetrating ? Answer::Overlap : Answer::Undecided;
}

class TriggerOverlapTest : public physics_test::PhysicsTest {
protected:
    struct Item {
        SceneObject* object = nullptr;
        std::vector<Collider*> colliders;
        std::vector<std::unique_ptr<btConvexShape>> shapes;
        std::vector<btTransform> offsets;  // each part's centre in the item's frame
    };

    void Build(const Part& trigger, const std::vector<Part>& parts) {
        SceneObject* t = SceneObject::Create("Trigger");
        trigger.AddTo(t, true);
        m_presence = t->AddComponent<Presence>();
        m_triggerShape = trigger.Shape();
        m_trigger = t;
        m_item = {};
        m_item.object = SceneObject::Create("Item");
        for (const Part& p : parts) {
            m_item.colliders.push_back(p.AddTo(m_item.object));
            m_item.shapes.push_back(p.Shape());
            m_item.offsets.emplace_back(btQuaternion::getIdentity(), btVector3(p.center.x, p.center.y, p.center.z));
        }
        Body(m_item.object, true, false);
        m_item.object->transform()->setPosition({0, 1000, 0});
        Steps(1);  // the body's shape is built with the item square to the world
    }

    static void Place(SceneObject* o, const btTransform& pose) {
        const btQuaternion q = pose.getRotation();
        o->transform()->setPosition({pose.getOrigin().x(), pose.getOrigin().y(), pose.getOrigin().z()});
        o->transform()->setRotation(glm::quat(q.w(), q.x(), q.y(), q.z()));
    }
    // The pose the world gives an object's collider: its transform's, then the centre.
    static btTransform PoseOf(SceneObject* o, const btTransform& offset) {
        const glm::vec3 p = o->transform()->position();
        const glm::quat q = o->transform()->rotation();
        return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)) * offset;
    }

    // An item pose on a line from a point of the trigger's core outwards: where GJK has some part
    // just touching, then shifted about there or anywhere inwards from there.
    btTransform PoseNearTouch(PoseSource& src, const btTransform& tx) {
        const btVector3 h = static_cast<const btBoxShape*>(m_triggerShape.get())->getHalfExtentsWithoutMargin();
        const btVector3 from(src.Uniform(-h.x(), h.x()), src.Uniform(-h.y(), h.y()), src.Uniform(-h.z(), h.z()));
        const btVector3 dir = src.Direction();
        const btQuaternion turn = src.Pick(3) == 0 ? src.SquareRotation() : src.Rotation();
        auto at = [&](float s) { return tx * btTransform(turn, from + dir * s); };
        auto touches = [&](const btTransform& pose) {
            for (size_t i = 0; i < m_item.shapes.size(); ++i) {
                const btTransform px = pose * m_item.offsets[i];
                if (Gjk(m_triggerShape.get(), tx, m_item.shapes[i].get(), px, tx.invXform(px.getOrigin())) == Answer::Overlap) return true;
            }
            return false;
        };
        float in = 0, out = 20;
        for (int i = 0; i < 40; ++i) {
            const float mid = 0.5f * (in + out);
            (touches(at(mid)) ? in : out) = mid;
        }
        static const float kSpreads[] = {0.0f, 0.003f, 0.02f, 0.3f};
        const int pick = src.Pick(5);
        if (pick == 4) return at(in * src.Uniform(0.0f, 1.0f));
        return at(in + src.Uniform(-kSpreads[pick], kSpreads[pick]));
    }

    // Places trigger and item at seeded poses, one step each, and checks what the trigger heard.
    void Sweep(unsigned seed, int poses) {
        PoseSource src(seed);
        int heard = 0;
        for (int i = 0; i < poses; ++i) {
            Place(m_trigger, src.TriggerPose());
            const btTransform tx = PoseOf(m_trigger, btTransform::getIdentity());
            Place(m_item.object, PoseNearTouch(src, tx));
            m_presence->inside.clear();
            Steps(1);
            for (size_t k = 0; k < m_item.colliders.size(); ++k) {
                const btTransform px = PoseOf(m_item.object, m_item.offsets[k]);
                const btConvexShape* shape = m_item.shapes[k].get();
                const Answer gjk = BoxesMeet(m_triggerShape.get(), tx, shape, px)
                                       ? Gjk(m_triggerShape.get(), tx, shape, px, tx.invXform(px.getOrigin()))
                                       : Answer::Apart;
                if (gjk == Answer::Undecided) continue;  // the world asks the contact test then
                const auto& inside = m_presence->inside;
                const bool in = std::find(inside.begin(), inside.end(), m_item.colliders[k]) != inside.end();
                heard += in ? 1 : 0;
                ASSERT_EQ(in, gjk == Answer::Overlap) << "pose " << i << ", part " << k;
            }
        }
        EXPECT_GT(heard, poses / 4);  // the poses do reach into the trigger
    }

    SceneObject* m_trigger = nullptr;
    Presence* m_presence = nullptr;
    std::unique_ptr<btConvexShape> m_triggerShape;
    Item m_item;
};

const Part kBelt = BoxPart({2.0f, 1.0f, 6.0f}), kCube = BoxPart(glm::vec3(1.0f)), kPost = BoxPart({0.5f, 2.0f, 0.3f});

TEST_F(TriggerOverlapTest, SingleShapesAgreeWithGjkAroundTouching) {
    struct Case {
        const char* name;
        Part trigger, item;
    };
    const Case cases[] = {
        {"cube in belt", kBelt, kCube},
        {"flat box in belt", kBelt, BoxPart({0.6f, 0.4f, 0.8f}, {0.0f, 0.2f, 0.0f})},
        {"thin slab in belt", kBelt, BoxPart({2.0f, 0.1f, 3.0f})},
        {"sheet without a core in cube", kCube, BoxPart({1.0f, 0.02f, 1.0f})},
        {"cube in cube", kCube, kCube},
        {"belt in post", kPost, kBelt},
        {"ball in belt", kBelt, SpherePart(0.5f)},
        {"raised ball in post", kPost, SpherePart(0.35f, {0.0f, 0.35f, 0.0f})},
        {"drum in belt", kBelt, CapsulePart(0.32f, 0.8f, 1, {0.0f, 0.4f, 0.0f})},
        {"capsule along x in cube", kCube, CapsulePart(0.2f, 1.5f, 0)},
        {"capsule along z in post", kPost, CapsulePart(0.25f, 2.0f, 2)},
    };
    unsigned seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Build(c.trigger, {c.item});
        Sweep(seed++, 2000);
    }
}

TEST_F(TriggerOverlapTest, PartsOfACompoundItemAgreeWithGjkAroundTouching) {
    Build(kBelt, {BoxPart({0.6f, 0.4f, 0.8f}, {0.0f, 0.2f, 0.0f}), SpherePart(0.35f, {0.5f, 0.6f, 0.0f}),
                  CapsulePart(0.2f, 1.0f, 2, {-0.4f, 0.3f, 0.2f})});
    Sweep(77, 4000);
}

}  // namespace trigger_overlap_test
