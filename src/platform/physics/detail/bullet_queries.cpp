// BulletWorld queries: rays, sphere overlaps and the penetration of two placed colliders.
#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/bullet_world.h"
#include "platform/physics/detail/shape_builder.h"
#include "platform/physics/detail/simulation_link.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_object.h"

namespace engine {
namespace {

constexpr float kFarthest = 1e5f;  // rays without an end stop here (float precision)

// Filter shared by the three world queries below. The layer is held to 0..31 before the shift,
// because shifting a 32-bit value by more is undefined. The mask becomes unsigned so that -1 means
// all layers: a mask of 5 (binary 101) admits layers 0 and 2. An object without a proxy, or one
// whose proxy is dead but not yet flushed, is passed over.
bool Queryable(const btCollisionObject* o, int layerMask, bool hitTriggers) {
    const Proxy* p = ProxyOf(o);
    if (!p || p->dead || p->layer < 0 || p->layer > 31) return false;
    if (!((static_cast<unsigned>(layerMask) >> p->layer) & 1u)) return false;
    return hitTriggers || p->kind != ProxyKind::Trigger;
}

RaycastHit MakeHit(const BulletWorld& w, const btCollisionObject* o, int child, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit h;
    h.point = ToGlm(point);
    // Normalizing a zero vector would divide by zero, so such a normal is passed on as it is.
    h.normal = ToGlm(normal.length2() > 0 ? normal.normalized() : normal);
    h.distance = distance;
    h.collider = w.ColliderOf(o, child);
    if (h.collider) {
        h.rigidbody = h.collider->attachedRigidbody();
        h.transform = h.collider->transform();
    }
    return h;
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, int mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
    int layerMask;
    bool hitTriggers;
    int child = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Queryable(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet hands over only results nearer than the best so far, so the child noted last
        // belongs to the hit that the base class ends up keeping.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;  // compound: the child's index
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

struct AllRays : btCollisionWorld::AllHitsRayResultCallback {
    AllRays(const btVector3& from, const btVector3& to, int mask, bool triggers)
        : AllHitsRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
    int layerMask;
    bool hitTriggers;
    // Runs parallel to the base class's arrays: each result adds one entry here and one there, so
    // index i means the same hit in all of them.
    std::vector<int> children;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Queryable(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        children.push_back(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        return AllHitsRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    int layerMask = -1;
    bool hitTriggers = true;
    std::vector<std::pair<const btCollisionObject*, int>> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Queryable(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, hitTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points that are close but apart; only a negative distance is an
        // overlap, so mere touching does not count.
        if (cp.getDistance() >= 0.0f) return 0;
        // Bullet may pass the probe on either side, so the other object is found by comparing with
        // it. A pair can yield several points, which leaves duplicates in the list for
        // OverlapSphere to drop.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
        found.emplace_back(other->getCollisionObject(), other->m_index);
        return 0;
    }
};

// The deepest contact between two placed objects, with the normal turned to push A out of B.
struct Deepest : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* a = nullptr;
    float distance = 0.0f;
    btVector3 normal{0, 0, 0};
    bool any = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper*, int, int) override {
        // Keeps the most negative distance: -0.2 replaces -0.05, and of two equal ones the first
        // stays.
        if (cp.getDistance() >= 0.0f || (any && cp.getDistance() >= distance)) return 0;
        any = true;
        distance = cp.getDistance();
        normal = w0->getCollisionObject() == a ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;  // points towards w0
        return 0;
    }
};

}  // namespace

// The direction need not be unit length. With dir (0, 0, 4) and maxDistance 10 the ray ends 10
// units along Z, and a hit fraction of 0.25 is reported as distance 2.5.
bool BulletWorld::Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, int layerMask, RaycastHit* hit) {
    float len = glm::length(dir);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(len > 0.0f) || !(maxDistance > 0.0f)) return false;
    // Pushes transform changes made since the last step, so the ray meets colliders where the
    // scene has them now.
    Sync();
    float reach = std::min(maxDistance, kFarthest);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir / len * reach);
    ClosestRay ray(from, to, layerMask, hitTriggers);
    m_world->rayTest(from, to, ray);
    if (!ray.hasHit() || !ColliderOf(ray.m_collisionObject, ray.child)) return false;
    // Written only on success, so a miss leaves the caller's struct as it was; a null hit asks
    // just for yes or no.
    if (hit) *hit = MakeHit(*this, ray.m_collisionObject, ray.child, ray.m_hitPointWorld, ray.m_hitNormalWorld, ray.m_closestHitFraction * reach);
    return true;
}

std::vector<RaycastHit> BulletWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    float len = glm::length(dir);
    if (!(len > 0.0f) || !(maxDistance > 0.0f)) return hits;
    Sync();
    float reach = std::min(maxDistance, kFarthest);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir / len * reach);
    AllRays ray(from, to, layerMask, hitTriggers);
    m_world->rayTest(from, to, ray);
    for (int i = 0; i < ray.m_collisionObjects.size(); ++i) {
        if (!ColliderOf(ray.m_collisionObjects[i], ray.children[i])) continue;
        hits.push_back(MakeHit(*this, ray.m_collisionObjects[i], ray.children[i], ray.m_hitPointWorld[i], ray.m_hitNormalWorld[i],
                               ray.m_hitFractions[i] * reach));
    }
    // Bullet reports hits in the order its tree is walked, not by distance. The stable sort leaves
    // hits at equal distance in that reported order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return hits;
}

std::vector<Collider*> BulletWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask) {
    std::vector<Collider*> out;
    if (!(radius > 0.0f)) return out;
    Sync();
    btSphereShape sphere(radius);
    // The probe lives on the stack and never joins the world; contactTest only compares it with
    // what is there.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    Overlaps cb;
    cb.probe = &probe;
    cb.layerMask = layerMask;
    cb.hitTriggers = hitTriggers;
    m_world->contactTest(&probe, cb);
    for (auto& [object, child] : cb.found)
        if (Collider* c = ColliderOf(object, child); c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    // Slot ids grow with registration, so the result order does not depend on the layout of the
    // broadphase tree.
    std::sort(out.begin(), out.end(), [](Collider* x, Collider* y) { return SimulationLink::SlotOf(*x)->id < SimulationLink::SlotOf(*y)->id; });
    return out;
}

// Tests the two colliders at the poses given, not where their transforms are; only the scale is
// read from the transforms. The world's own objects take no part, so no sync is needed.
bool BulletWorld::Penetration(const Collider* a, const glm::vec3& pa, const glm::quat& ra, const Collider* b, const glm::vec3& pb,
                              const glm::quat& rb, glm::vec3* direction, float* distance) {
    // Cleared before anything can fail, so every false return leaves defined outputs.
    if (direction) *direction = glm::vec3(0.0f);
    if (distance) *distance = 0.0f;
    if (!a || !b) {
        Log::Error("Physics.ComputePenetration: a collider is missing");
        return false;
    }
    // These own the shapes that the objects below point to. Being declared first, they are
    // destroyed last.
    BuiltShape sa, sb;
    glm::vec3 ca, cb;
    sa.shape = BuildColliderShape(a->shape(), a->transform()->lossyScale(), true, sa, ca);
    sb.shape = BuildColliderShape(b->shape(), b->transform()->lossyScale(), true, sb, cb);
    glm::quat qa = glm::normalize(ra), qb = glm::normalize(rb);
    btCollisionObject oa, ob;
    oa.setCollisionShape(sa.shape.get());
    ob.setCollisionShape(sb.shape.get());
    // The shape's center is turned by the given rotation before it is added: a center of (0, 1, 0)
    // under a quarter turn about Z puts the object at pa + (-1, 0, 0).
    oa.setWorldTransform(MakeTransform(pa + qa * ca, qa));
    ob.setWorldTransform(MakeTransform(pb + qb * cb, qb));
    Deepest deepest;
    deepest.a = &oa;
    m_world->contactPairTest(&oa, &ob, deepest);
    if (!deepest.any || !(deepest.normal.length2() > 0.0f)) return false;
    if (direction) *direction = ToGlm(deepest.normal.normalized());
    // Penetration is negative in Bullet: a deepest distance of -0.3 comes out as 0.3.
    if (distance) *distance = -deepest.distance;
    return true;
}

}  // namespace engine
