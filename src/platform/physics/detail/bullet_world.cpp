/*
 * Mirrors the scene's colliders and rigidbodies into a Bullet world, steps it and carries the
 * results back. Registration calls mostly mark things dirty; a later sync gives each collider a
 * home (part of a body's shape, a static object or a trigger's ghost), rebuilds what is dirty and
 * pushes moved transforms. Step syncs, runs the substeps, writes body poses to their transforms,
 * brings the triggers along, then scans contacts and delivers callbacks. While callbacks run,
 * structure stays frozen and only poses are pushed. Transform change stamps tell a move made by
 * code from one the simulation wrote.
 */
#include "platform/physics/detail/bullet_world.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_allocator.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/shape_builder.h"
#include "platform/physics/detail/simulation_link.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/engine_hub.h"
#include "platform/runtime/log.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_object.h"

namespace engine {
namespace {

// Bullet takes its blocks from the engine's pool: set ahead of every static object of the
// program, so that no block is made before it (see BulletAllocator).
__attribute__((constructor(101))) void InstallBulletAllocator() { BulletAllocator::Install(); }

// The layer matrix and the event rules decide which pairs the broadphase keeps (Bullet's default
// groups would drop static-kinematic pairs, which triggers need).
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const BulletWorld& world) : m_world(world) {}
    // Decides only whether a pair is added; a pair already in the cache is not dropped by a later
    // no. That is why a change of layer or matrix takes objects out of the world and adds them
    // again.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Proxy* a = ProxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Proxy* b = ProxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return a && b && m_world.PairAllowed(*a, *b);
    }

private:
    const BulletWorld& m_world;
};

// Keeps on every object the list of the manifolds it is in, so that a contact scan reaches the
// manifolds of what is awake without walking those of everything asleep. Trigger pairs get no
// narrow phase during the step: they are tested exactly after it.
class ListingDispatcher : public btCollisionDispatcher {
public:
    // The pair list is the world's, held by reference and written with every manifold made or
    // released, so it must outlive the dispatcher.
    ListingDispatcher(btCollisionConfiguration* config, std::vector<ManifoldPair>& pairs) : btCollisionDispatcher(config), m_pairs(pairs) {}
    // The base class's test (two sleepers, or a pair told not to collide), then the trigger rule.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // Static colliders are put to sleep when they are added, so they meet only bodies that are
        // awake.
        if (!a->isActive() && !b->isActive()) return false;
        if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
        return a->hasContactResponse() && b->hasContactResponse();
    }
    // Files the new manifold under both objects and starts a fresh entry at its index in the pair
    // list, which runs parallel to Bullet's own manifold array.
    btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override {
        btPersistentManifold* m = btCollisionDispatcher::getNewManifold(b0, b1);
        // The temporary objects of the queries have no proxy, and so no list to file it in.
        for (const btCollisionObject* o : {b0, b1})
            if (Proxy* p = ProxyOf(o)) p->manifolds.push_back(m);
        const auto at = static_cast<size_t>(m->m_index1a);
        if (m_pairs.size() <= at) m_pairs.resize(at + 1);
        // Overwrites whatever an earlier manifold at this index left behind.
        m_pairs[at] = {m};
        return m;
    }
    // All reading of the manifold comes before the base call, which frees it. With five manifolds,
    // releasing index 1 makes Bullet move number 4 into its place, so entry 4 of the pair list is
    // copied to entry 1.
    void releaseManifold(btPersistentManifold* m) override {
        // The last manifold takes the freed index: its pair moves along (a mismatch only costs a look-up).
        const auto at = static_cast<size_t>(m->m_index1a), last = static_cast<size_t>(getNumManifolds() - 1);
        const btPersistentManifold* moved = last != at ? getManifoldByIndexInternal(static_cast<int>(last)) : nullptr;
        for (const btCollisionObject* o : {m->getBody0(), m->getBody1()})
            if (Proxy* p = ProxyOf(o)) {
                auto& list = p->manifolds;
                // Order in the list does not matter, so the last entry fills the gap and nothing
                // is shifted.
                if (auto it = std::find(list.begin(), list.end(), m); it != list.end()) {
                    *it = list.back();
                    list.pop_back();
                }
            }
        btCollisionDispatcher::releaseManifold(m);
        if (moved && static_cast<size_t>(moved->m_index1a) == at && last < m_pairs.size()) m_pairs[at] = m_pairs[last];
    }

private:
    std::vector<ManifoldPair>& m_pairs;
};

// Wakes the dynamic bodies whose boxes touch a region (a collider there went away or moved).
struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
        // The upcast gives null for ghosts and plain collision objects, so statics and triggers
        // are skipped.
        if (body && !body->isStaticOrKinematicObject()) BulletWorld::Wake(body);
        return true;
    }
};

bool SamePose(const ChildPose& a, const ChildPose& b) {
    constexpr float kEps = 1e-5f;
    auto close = [](const glm::vec3& x, const glm::vec3& y) { return glm::all(glm::lessThanEqual(glm::abs(x - y), glm::vec3(kEps))); };
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot is
    // the cosine of half the angle between the two, so turns below about half a degree count as
    // the same pose.
    float dot = std::abs(glm::dot(a.rotation, b.rotation));
    return close(a.position, b.position) && close(a.scale, b.scale) && dot > 1.0f - kEps;
}

// inv: the inverse of the body's world rotation, at: its world position.
ChildPose RelativePose(const glm::quat& inv, const glm::vec3& at, const Transform* child) {
    // The frame has the body's position and rotation but not its scale; the child keeps its full
    // world scale. With the body at (3, 0, 0) turned 90 degrees about Z, a child at (5, 0, 0) gets
    // the position (0, -2, 0).
    return {inv * (child->position() - at), glm::normalize(inv * child->rotation()), child->lossyScale()};
}

ChildPose RelativePose(const Transform* body, const Transform* child) { return RelativePose(glm::inverse(body->rotation()), body->position(), child); }

float DampingFor(float drag, float step) {
    // The simulation scales velocity by (1 - d)^step; choose d so one step scales it by 1 / (1 + drag * step).
    if (drag <= 0.0f || step <= 0.0f) return 0.0f;
    // With drag 1 and a step of 0.02, d is 1 - 1.02^-50, about 0.628, and (1 - d)^0.02 is again 1
    // / 1.02.
    return std::clamp(1.0f - std::pow(1.0f + drag * step, -1.0f / step), 0.0f, 1.0f);
}

}  // namespace

// Turns the child index of a Bullet result into a collider. A shape that is no compound has a
// single collider, so whatever index came along (rays give -1) is read as 0. Null covers an index
// out of range and an entry emptied by DetachFromBody.
Collider* Proxy::ColliderAt(int index) const {
    if (!compound) index = 0;
    if (index < 0 || index >= static_cast<int>(colliders.size()) || !colliders[index]) return nullptr;
    return colliders[index]->collider;
}

// Built in order of need: the Bullet world keeps plain pointers to the dispatcher, broadphase,
// solver and configuration, so these exist before it.
BulletWorld::BulletWorld() {
    m_config = std::make_unique<btDefaultCollisionConfiguration>();
    m_dispatcher = std::make_unique<ListingDispatcher>(m_config.get(), m_manifoldPairs);
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(), m_config.get());
    m_world->setGravity(ToBt(m_gravity));
    m_world->setForceUpdateAllAabbs(false);  // static colliders update their boxes when moved
    m_filter = std::make_unique<PairFilter>(*this);
    m_world->getPairCache()->setOverlapFilterCallback(m_filter.get());
    // Without this callback the broadphase would not tell ghost objects what overlaps them, and
    // triggers would have empty candidate lists.
    m_ghostCallback = std::make_unique<btGhostPairCallback>();
    m_world->getPairCache()->setInternalGhostPairCallback(m_ghostCallback.get());
    if (EngineHub::Exists()) m_layerMatrix = EngineHub::Current().project().collisionMatrix;
}

BulletWorld::~BulletWorld() {
    // Objects leave while their proxies still live: removal releases manifolds, and the dispatcher
    // edits the proxies' lists as it does so.
    for (auto& p : m_proxies)
        if (p->inWorld) {
            if (p->kind == ProxyKind::Body) m_world->removeRigidBody(static_cast<BodyProxy*>(p.get())->body());
            else m_world->removeCollisionObject(p->object.get());
            p->inWorld = false;
        }
    // Components can outlive this world, so their links into it are cut before the slots and
    // proxies go.
    for (auto& s : m_slots)
        if (s->collider) SimulationLink::SetSlot(*s->collider, nullptr);
    for (BodyProxy* b : m_bodies)
        if (b->rigidbody) SimulationLink::SetBody(*b->rigidbody, nullptr);
    m_proxies.clear();
    m_world.reset();
}

// ---- registration ----

void BulletWorld::Add(Collider* c) {
    // A collider that has a slot is registered already; a second call changes nothing.
    if (SimulationLink::SlotOf(*c)) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = c;
    slot->id = m_nextSlotId++;
    SimulationLink::SetSlot(*c, slot.get());
    // Slots are held by pointer, so the addresses kept by colliders and proxies stay good when
    // this vector grows or shrinks.
    m_slots.push_back(std::move(slot));
    m_structureDirty = true;
}

// Ends the collider's pairs first, while its slot still exists, then takes it out of its home, and
// frees the slot last.
void BulletWorld::Remove(Collider* c) {
    ColliderSlot* s = SimulationLink::SlotOf(*c);
    if (!s) return;
    // The rows are copied out so that the loop does not walk the slot's pair list while those very
    // pairs are being ended.
    m_spareKeys.clear();
    for (const PairRef& ref : s->pairs) m_spareKeys.push_back(ref.row);
    for (uint32_t pair : m_spareKeys) EndPair(pair, true);
    DetachFromBody(s);
    if (s->own) Kill(s->own);
    s->own = nullptr;
    SimulationLink::SetSlot(*c, nullptr);
    auto it = std::find_if(m_slots.begin(), m_slots.end(), [&](const auto& p) { return p.get() == s; });
    if (it != m_slots.end()) m_slots.erase(it);
    m_structureDirty = true;
}

// Only marks the home that holds the collider's shape, either a body or an object of its own; the
// next structure sync builds it anew.
void BulletWorld::Changed(Collider* c) {
    ColliderSlot* s = SimulationLink::SlotOf(*c);
    if (!s) return;
    if (s->body) s->body->dirty = true;
    if (s->own) s->own->dirty = true;
    m_structureDirty = true;
}

// Delivers at once the pending exits that name this collider, since it will not be there when the
// rest are delivered. They are moved out of the queue before any callback runs, so a callback that
// destroys another collider can come back in here.
void BulletWorld::Destroyed(Collider* c) {
    if (EngineHub::Exists() && EngineHub::Current().quitRequested()) return;  // nothing more after quit
    std::vector<PendingExit> now = std::move(m_spareDestroyed);  // a nested call takes an empty one
    now.clear();
    // The index stays put after an erase, because the next entry has slid into its place.
    for (size_t i = 0; i < m_pendingExits.size();) {
        if (m_pendingExits[i].a.get() == c || m_pendingExits[i].b.get() == c) {
            now.push_back(std::move(m_pendingExits[i]));
            m_pendingExits.erase(m_pendingExits.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // The old value is put back afterwards, so a nested call does not switch the flag off for the
    // outer one.
    bool was = m_skipDoomed;
    m_skipDoomed = true;  // objects torn down in the same pass hear nothing more
    for (const PendingExit& e : now) DeliverExit(e);
    m_skipDoomed = was;
    now.clear();
    // Keeps the larger of the two buffers, so later calls need not allocate again.
    if (now.capacity() > m_spareDestroyed.capacity()) m_spareDestroyed = std::move(now);
}

// Makes the Bullet body with no mass and the shared empty shape. It is not in the world yet:
// RebuildBody gives it shape, mass and pose, and AddToWorld puts it in. Velocities held by the
// component go over now.
void BulletWorld::Add(Rigidbody* rb) {
    if (SimulationLink::BodyOf(*rb)) return;
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy* p = owned.get();
    p->kind = ProxyKind::Body;
    p->id = m_nextProxyId++;
    p->rigidbody = rb;
    p->transform = rb->transform();
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, m_emptyShape.get());
    auto body = MakePooled<btRigidBody>(info);
    body->setUserPointer(p);
    body->setLinearVelocity(ToBt(rb->m_velocity));
    body->setAngularVelocity(ToBt(rb->m_angularVelocity));
    p->object = std::move(body);
    SimulationLink::SetBody(*rb, p);
    m_proxies.push_back(std::move(owned));
    m_bodies.push_back(p);
    m_kinematicsDirty = true;
    m_resolveAll = true;  // colliders below it join its shape
    m_structureDirty = true;
}

void BulletWorld::Remove(Rigidbody* rb) {
    BodyProxy* p = SimulationLink::BodyOf(*rb);
    if (!p) return;
    // Velocities are handed back to the component, so Add can restore them if the body is
    // registered again.
    rb->m_velocity = ToGlm(p->body()->getLinearVelocity());
    rb->m_angularVelocity = ToGlm(p->body()->getAngularVelocity());
    // Raised here as in Kill, DetachFromBody and ResolveSlot, the other places where a collider's
    // home changes.
    ++m_homeSerial;
    for (ColliderSlot* s : p->colliders)
        if (s) {
            // Each collider is left without a home and is resolved again; it may end up under a
            // body further up or become static.
            s->body = nullptr;
            s->child = -1;
            s->dirty = true;
        }
    p->colliders.clear();
    // Triggers are not among the body's colliders; they only follow it, so their links are cut
    // separately.
    for (Proxy* t : m_triggers)
        if (t->rigidbody == rb) {
            t->rigidbody = nullptr;
            t->dirty = true;
        }
    Kill(p);
    p->rigidbody = nullptr;
    SimulationLink::SetBody(*rb, nullptr);
    m_resolveAll = true;
    m_structureDirty = true;
}

// With rebuild the shape, mass and kind are worked out again at the next sync. Otherwise damping,
// gravity, constraints and sweep settings are applied at once, and the body stays in the world.
void BulletWorld::Changed(Rigidbody* rb, bool rebuild) {
    BodyProxy* p = SimulationLink::BodyOf(*rb);
    if (!p) return;
    if (rebuild) {
        p->dirty = true;
        m_structureDirty = true;
        for (Proxy* t : m_triggers)  // their pairs depend on the body's kind
            if (t->rigidbody == rb) t->dirty = true;
    } else {
        // Damping depends on the substep: a last step of 0.02 in 4 substeps gives 0.005. If the
        // next step differs, BeforeStep configures the body again.
        ConfigureBody(p, m_lastStep / static_cast<float>(m_subSteps));
    }
}

// The proxy starts without a Bullet object; RebuildCollider makes one the first time.
Proxy* BulletWorld::NewProxy(ProxyKind kind) {
    auto p = std::make_unique<Proxy>();
    p->kind = kind;
    p->id = m_nextProxyId++;
    Proxy* raw = p.get();
    m_proxies.push_back(std::move(p));
    if (kind == ProxyKind::Trigger) m_triggers.push_back(raw);
    return raw;
}

// Only marks the proxy as dead and unlinks it. The Bullet object and the memory stay until
// FlushDead, so loops over the proxies and the manifolds of the moment do not lose them underfoot.
void BulletWorld::Kill(Proxy* p) {
    p->dead = true;
    ++m_homeSerial;
    for (ColliderSlot* s : p->colliders)
        if (s && s->own == p) s->own = nullptr;
    p->colliders.clear();
    if (p->kind == ProxyKind::Body) std::erase(m_bodies, static_cast<BodyProxy*>(p)), m_kinematicsDirty = true;
    if (p->kind == ProxyKind::Trigger) std::erase(m_triggers, p);
    m_hasDead = true;
}

void BulletWorld::DetachFromBody(ColliderSlot* s) {
    if (!s->body) return;
    ++m_homeSerial;
    // The entry is emptied, not erased: the other colliders' child numbers must go on matching the
    // compound's children until RebuildBody closes the gap.
    if (s->child >= 0 && s->child < static_cast<int>(s->body->colliders.size())) s->body->colliders[s->child] = nullptr;
    s->body->dirty = true;
    s->body = nullptr;
    s->child = -1;
}

int BulletWorld::bodyCount() const {
    int n = 0;
    // A body that is registered but not synced yet is not in the world and does not count.
    for (const BodyProxy* b : m_bodies) n += b->inWorld ? 1 : 0;
    return n;
}

void BulletWorld::setGravity(const glm::vec3& g) {
    m_gravity = g;
    m_world->setGravity(ToBt(g));
    for (BodyProxy* b : m_bodies) {
        if (b->rigidbody && !b->rigidbody->m_useGravity) b->body()->setGravity(btVector3(0, 0, 0));
        if (b->dynamic) Wake(b->body());
    }
}

// At least 1, because the step length is divided by it: 0 becomes 1, and 12 becomes 8.
void BulletWorld::setSubSteps(int n) { m_subSteps = std::clamp(n, 1, 8); }

// ---- sync ----

void BulletWorld::Sync() {
    if (m_delivering) {  // shapes and membership wait until the callbacks are done
        SyncPoses();
        return;
    }
    // Structure comes first, so that poses are pushed to objects that exist and have their current
    // shape.
    SyncStructure();
    SyncPoses();
}

// Runs in a fixed order: drop the dead, notice a new layer matrix, give colliders their homes,
// rebuild dirty proxies, then drop what that killed. Must not run while callbacks are delivered.
void BulletWorld::SyncStructure() {
    if (m_hasDead) FlushDead();
    if (EngineHub::Exists() && EngineHub::Current().project().collisionMatrix != m_layerMatrix) {
        m_layerMatrix = EngineHub::Current().project().collisionMatrix;
        // Marking every live proxy sends it through Rebuild, which takes it out of the world and
        // back in, so each pair is filtered under the new matrix.
        for (auto& p : m_proxies)
            if (!p->dead) p->dirty = true;
        m_structureDirty = true;
    }
    if (m_structureDirty) {
        // Homes are settled before any rebuild, since resolving a collider can make proxies, kill
        // them and mark bodies dirty.
        for (auto& s : m_slots)
            if (s->dirty || m_resolveAll) ResolveSlot(s.get());
        m_resolveAll = false;
        for (size_t i = 0; i < m_proxies.size(); ++i)
            if (m_proxies[i]->dirty && !m_proxies[i]->dead) Rebuild(m_proxies[i].get());
        if (m_hasDead) FlushDead();
        m_structureDirty = false;
    }
}

// Dead objects leave Bullet first, then the list of moved proxies, and only then is their memory
// freed; otherwise one of the two would keep a dangling pointer.
void BulletWorld::FlushDead() {
    for (auto& p : m_proxies)
        if (p->dead && p->inWorld) RemoveFromWorld(p.get());
    std::erase_if(m_moved, [](const Proxy* p) { return p->dead; });
    std::erase_if(m_proxies, [](const std::unique_ptr<Proxy>& p) { return p->dead; });
    m_hasDead = false;
}

// Picks the collider's home. A trigger gets a ghost of its own even below a body; another collider
// joins the nearest registered body, or becomes a static object when there is none. A home that
// already fits is kept.
void BulletWorld::ResolveSlot(ColliderSlot* s) {
    s->dirty = false;
    ++m_homeSerial;
    Collider* c = s->collider;
    Rigidbody* rb = c->attachedRigidbody();
    BodyProxy* bp = rb ? SimulationLink::BodyOf(*rb) : nullptr;
    // A rigidbody that is not registered here counts as absent, so its colliders are treated as
    // static.
    if (!bp) rb = nullptr;
    ProxyKind want = c->isTrigger() ? ProxyKind::Trigger : (bp ? ProxyKind::Body : ProxyKind::Static);
    if (want == ProxyKind::Body) {
        if (s->own) Kill(s->own);
        s->own = nullptr;
        // A collider that stays with the same body keeps its place, and the body is not rebuilt
        // for it.
        if (s->body != bp) {
            DetachFromBody(s);
            s->body = bp;
            s->child = static_cast<int>(bp->colliders.size());
            bp->colliders.push_back(s);
            bp->dirty = true;
        }
        return;
    }
    DetachFromBody(s);
    // Static objects and triggers are different Bullet classes, so a change of kind needs a new
    // proxy.
    if (s->own && s->own->kind != want) {
        Kill(s->own);
        s->own = nullptr;
    }
    if (!s->own) {
        Proxy* p = NewProxy(want);
        p->colliders = {s};
        p->transform = c->transform();
        s->own = p;
    }
    if (s->own->rigidbody != rb) {
        s->own->rigidbody = rb;
        s->own->dirty = true;
    }
}

// Takes the object out before its shape changes and adds it afterwards, so Bullet drops the pairs
// and manifolds of the old shape and finds new ones. MarkMoved has the overlaps looked at again.
void BulletWorld::Rebuild(Proxy* p) {
    if (p->inWorld) RemoveFromWorld(p);
    if (p->kind == ProxyKind::Body) RebuildBody(static_cast<BodyProxy*>(p));
    else RebuildCollider(p);
    p->dirty = false;
    p->followed = nullptr;  // the body it follows may be another now: its relative pose is worked out again
    MarkMoved(p);
    AddToWorld(p);
}

void BulletWorld::RebuildCollider(Proxy* p) {
    ColliderSlot* s = p->colliders.empty() ? nullptr : p->colliders[0];
    if (!s) return;
    Collider* c = s->collider;
    Transform* t = c->transform();
    BuiltShape built;
    glm::vec3 center;
    glm::vec3 scale = t->lossyScale();
    built.shape = BuildColliderShape(c->shape(), scale, p->kind == ProxyKind::Static, built, center);
    if (!p->object) {
        if (p->kind == ProxyKind::Trigger) p->object = MakePooled<btGhostObject>();
        else p->object = MakePooled<btCollisionObject>();
        p->object->setUserPointer(p);
    }
    // The object gets the new shape before the old one is released by the next line, so it never
    // points to a freed shape.
    p->object->setCollisionShape(built.shape.get());
    p->shape = std::move(built);
    p->compound = false;
    p->offset = btTransform(btQuaternion::getIdentity(), ToBt(center));
    p->scale = scale;
    p->layer = c->gameObject()->layer();
    p->transform = t;
    // The missing contact response is what makes needsCollision skip triggers during the step.
    if (p->kind == ProxyKind::Trigger) p->object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    else p->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    btTransform xf = MakeTransform(t->position(), t->rotation()) * p->offset;
    p->object->setWorldTransform(xf);
    p->object->setInterpolationWorldTransform(xf);
    // Notes the transform as seen; without this the next PushPose would take the same pose for a
    // move.
    p->stamp = t->changeStamp();
}

// Builds one of three shapes: the shared empty one without colliders, the bare shape for a single
// collider on the body's own object, or a compound for everything else. Mass, flags and pose
// follow, because the inertia comes from the finished shape.
void BulletWorld::RebuildBody(BodyProxy* p) {
    Rigidbody* rb = p->rigidbody;
    Transform* t = p->transform;
    // Closes the gaps left by DetachFromBody and renumbers the rest, so each child number is again
    // the index in this list.
    std::erase(p->colliders, nullptr);
    for (size_t i = 0; i < p->colliders.size(); ++i) p->colliders[i]->child = static_cast<int>(i);

    BuiltShape built;
    p->childPoses.clear();
    p->offset = btTransform::getIdentity();
    p->compound = false;
    glm::vec3 scale = t->lossyScale();
    if (p->colliders.empty()) {
        built.shape = nullptr;  // the shared empty shape
    } else if (p->colliders.size() == 1 && p->colliders[0]->collider->transform() == t) {
        ColliderSlot* s = p->colliders[0];
        glm::vec3 center;
        ColliderShape d = s->collider->shape();
        built.shape = BuildColliderShape(d, scale, false, built, center);
        if (d.kind == ColliderShape::Kind::Mesh && !d.convex && d.mesh >= ColliderMesh::Plane)
            Log::Warning("MeshCollider on \"{}\": a body cannot have a non-convex mesh; using its convex hull", t->gameObject()->name());
        // Bullet turns a body about its own origin, so the shape's center becomes that origin, and
        // the offset leads back to the transform.
        p->offset = btTransform(btQuaternion::getIdentity(), ToBt(center));
        s->stamp = t->changeStamp();
    } else {
        // Above 8 children the compound keeps a tree over them; for fewer, a plain walk is used.
        auto compound = MakePooled<btCompoundShape>(p->colliders.size() > 8, static_cast<int>(p->colliders.size()));
        for (ColliderSlot* s : p->colliders) {
            Transform* ct = s->collider->transform();
            ChildPose pose = RelativePose(t, ct);
            glm::vec3 center;
            auto child = BuildColliderShape(s->collider->shape(), pose.scale, false, built, center);
            btTransform local = MakeTransform(pose.position + pose.rotation * center, pose.rotation);
            // Children are added in list order, so Bullet's child index leads straight to the
            // collider in ColliderAt.
            compound->addChildShape(local, child.get());
            // The compound holds only plain pointers to its children; this list owns them and must
            // live as long as it does.
            built.parts.push_back(std::move(child));
            p->childPoses.push_back(pose);
            s->stamp = ct->changeStamp();
        }
        built.shape = std::move(compound);
        p->compound = true;
    }
    btRigidBody* body = p->body();
    body->setCollisionShape(built.shape ? built.shape.get() : m_emptyShape.get());
    p->shape = std::move(built);

    p->dynamic = !rb->m_isKinematic;
    m_kinematicsDirty = true;
    // Both kind flags are cleared first, so a body that switches between kinematic and dynamic
    // keeps nothing of its former kind.
    int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (p->dynamic) {
        // Bullet reads a mass of zero as immovable, so a dynamic body always has at least a tiny
        // one.
        float mass = std::max(rb->m_mass, 1e-7f);
        btVector3 inertia(0, 0, 0);
        if (!p->colliders.empty()) p->shape.shape->calculateLocalInertia(mass, inertia);
        // Bullet reads zero inertia as an axis that cannot turn. An axis with zero, negative or
        // non-finite inertia gets a tenth of the mass instead: 0.2 for a mass of 2.
        for (int i = 0; i < 3; ++i)
            if (!(inertia[i] > 0.0f) || !std::isfinite(inertia[i])) inertia[i] = 0.1f * mass;
        body->setMassProps(mass, inertia);
        body->setCollisionFlags(flags);
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    } else {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Kinematic bodies never fall asleep, so moves made by code always take effect on what
        // they touch.
        body->forceActivationState(DISABLE_DEACTIVATION);
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    }
    body->updateInertiaTensor();
    ConfigureBody(p, m_lastStep / static_cast<float>(m_subSteps));
    DropPath(p);  // built where the transform is; a body turned dynamic keeps its last velocity
    p->jump = false;
    btTransform xf = MakeTransform(t->position(), t->rotation()) * p->offset;
    body->setWorldTransform(xf);
    body->setInterpolationWorldTransform(xf);
    // The world-space inertia depends on the rotation, which has only just been set.
    body->updateInertiaTensor();
    p->stamp = t->changeStamp();
    p->scale = scale;
    p->layer = t->gameObject()->layer();
}

void BulletWorld::ConfigureBody(BodyProxy* p, float stepLength) {
    Rigidbody* rb = p->rigidbody;
    btRigidBody* body = p->body();
    body->setDamping(DampingFor(rb->m_drag, stepLength), DampingFor(rb->m_angularDrag, stepLength));
    // Remembered so that BeforeStep can tell when the substep length has changed.
    p->dampingStep = stepLength;
    if (rb->m_useGravity) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(ToBt(m_gravity));
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    RigidbodyConstraints c = rb->m_constraints;
    // Bullet multiplies the effect of forces and impulses by these factors: FreezePositionY alone
    // gives the linear factor (1, 0, 1).
    auto free = [&](RigidbodyConstraints flag) { return HasConstraint(c, flag) ? 0.0f : 1.0f; };
    btVector3 linear(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY), free(RigidbodyConstraints::FreezePositionZ));
    btVector3 angular(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY), free(RigidbodyConstraints::FreezeRotationZ));
    body->setLinearFactor(linear);
    body->setAngularFactor(angular);
    // The factors act only on later changes, so the speed a body already has along a frozen axis
    // is removed here.
    body->setLinearVelocity(body->getLinearVelocity() * linear);
    body->setAngularVelocity(body->getAngularVelocity() * angular);
    float inner = 0.0f;
    // Discrete, kinematic and empty bodies keep 0, which switches the sweep off.
    if (p->dynamic && rb->m_collisionMode != CollisionDetectionMode::Discrete && !p->colliders.empty()) {
        btVector3 lo, hi;
        p->shape.shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        inner = std::max(0.0f, std::min(half.x(), std::min(half.y(), half.z())));
    }
    // Continuous bodies sweep a sphere inside them when a step moves them further than half their size.
    body->setCcdMotionThreshold(inner * 0.5f);
    // For a box of 1 x 0.2 x 1 the smallest half extent is 0.1, so moves beyond 0.05 in a step
    // sweep a sphere of radius 0.08.
    body->setCcdSweptSphereRadius(inner * 0.8f);
}

// Does nothing for a proxy that is already in, is dead or has no object yet. Group 1 with mask -1
// lets all objects meet as far as Bullet's groups go; PairFilter makes the real choice.
void BulletWorld::AddToWorld(Proxy* p) {
    if (p->inWorld || p->dead || !p->object) return;
    if (p->kind == ProxyKind::Body) {
        auto* bp = static_cast<BodyProxy*>(p);
        m_world->addRigidBody(bp->body(), 1, -1);
        if (!bp->dynamic) bp->body()->forceActivationState(DISABLE_DEACTIVATION);
        else if (!bp->rigidbody->m_useGravity) bp->body()->setGravity(btVector3(0, 0, 0));
    } else {
        m_world->addCollisionObject(p->object.get(), 1, -1);
        // A static object sleeps, so a sleeping body on it causes no work; a trigger stays active.
        p->object->forceActivationState(p->kind == ProxyKind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    }
    p->inWorld = true;
    MarkMoved(p);
}

void BulletWorld::RemoveFromWorld(Proxy* p) {
    if (!p->inWorld) return;
    // Must come before the removal, since it needs the object's broadphase handle. Without it,
    // sleeping bodies that rested on the object would hang in the air.
    WakeAround(p);
    if (p->kind == ProxyKind::Body) m_world->removeRigidBody(static_cast<BodyProxy*>(p)->body());
    else m_world->removeCollisionObject(p->object.get());
    p->inWorld = false;
}

void BulletWorld::WakeAround(Proxy* p) {
    if (!p->inWorld || !p->object->getBroadphaseHandle()) return;
    btVector3 lo, hi;
    p->object->getCollisionShape()->getAabb(p->object->getWorldTransform(), lo, hi);
    // Resting bodies may sit a small gap away, so the box is widened by 0.05 on every side.
    btVector3 pad(0.05f, 0.05f, 0.05f);
    // Counted so that SyncForStep can tell whether any body may have been woken during its pass.
    ++s_wakes;
    Waker waker;
    m_broadphase->aabbTest(lo - pad, hi + pad, waker);
}

void BulletWorld::SyncPoses() {
    const uint64_t layers = BeginLayerCheck();
    for (size_t i = 0; i < m_proxies.size(); ++i) {
        Proxy* p = m_proxies[i].get();
        if (p->inWorld && !p->dead) PushPose(p);
    }
    EndLayerCheck(layers);
}

// A step's sync: poses pushed, and each body's state before the step taken in the same pass (the
// pass meets the bodies in creation order, as m_bodies has them: the structure is settled and no
// proxy is dead). A body woken by a later push is read again.
void BulletWorld::SyncForStep(float sub) {
    if (!m_delivering) SyncStructure();
    const uint64_t layers = BeginLayerCheck();
    const uint32_t wakes = s_wakes;
    m_forced.clear();
    for (size_t i = 0; i < m_proxies.size(); ++i) {
        Proxy* p = m_proxies[i].get();
        if (p->dead) continue;
        if (p->inWorld) PushPose(p);
        if (p->kind == ProxyKind::Body) BeforeStep(static_cast<BodyProxy*>(p), sub);
    }
    EndLayerCheck(layers);
    // A push can wake a body that was read earlier in the pass. If any wake was counted, the flags
    // are read once more.
    if (s_wakes != wakes)
        for (BodyProxy* bp : m_bodies)
            if (bp->inWorld) bp->wasActive = bp->body()->isActive();
}

void BulletWorld::BeforeStep(BodyProxy* bp, float sub) {
    // The list holds just the bodies with a force or torque to apply, so the substeps need not
    // search all of them.
    if (bp->forced) {
        bp->forced = false;
        if (const Rigidbody* rb = bp->rigidbody; rb->m_force != glm::vec3(0.0f) || rb->m_torque != glm::vec3(0.0f)) m_forced.push_back(bp);
    }
    if (!bp->inWorld) return;
    // Taken now because the solver is about to change it.
    bp->preStepVelocity = bp->body()->getLinearVelocity();
    // WriteBack uses this to write the last pose of a body that falls asleep during the step.
    bp->wasActive = bp->body()->isActive();
    if (bp->dampingStep != sub) ConfigureBody(bp, sub);
}

// Layers are compared only after some object's layer changed; a check made while callbacks run
// leaves the changes for the next sync.
uint64_t BulletWorld::BeginLayerCheck() {
    const uint64_t layers = SceneObject::layerVersion();
    m_checkLayers = layers != m_layersSeen;
    return layers;
}

void BulletWorld::EndLayerCheck(uint64_t layers) {
    if (!m_delivering) m_layersSeen = layers;
    m_checkLayers = false;
}

// Brings one object up to date and tells whether it moved. The order matters: layer, then the
// transform, then a queued move, which overrides the transform, then the children of a compound,
// then a trigger's body. A rebuild takes in the current pose, so it returns at once.
bool BulletWorld::PushPose(Proxy* p) {
    Transform* t = p->transform;
    bool moved = false;
    if (m_checkLayers && t->gameObject()->layer() != p->layer && !m_delivering) {  // filtered again from scratch
        p->layer = t->gameObject()->layer();
        RemoveFromWorld(p);
        AddToWorld(p);
        moved = true;
    }
    // WritePose stores the stamp of its own writes, so a difference means that something else
    // moved the transform.
    if (t->changeStamp() != p->stamp) {
        p->stamp = t->changeStamp();
        // A new scale needs a new shape, not just a new pose. During callbacks the pose is still
        // pushed below, with the old shape.
        if (t->lossyScale() != p->scale) {
            if (!m_delivering) {
                Rebuild(p);
                return true;
            }
            p->dirty = m_structureDirty = true;  // reshaped once the callbacks are done
        }
        btTransform xf = MakeTransform(t->position(), t->rotation()) * p->offset;
        if (p->kind == ProxyKind::Body) {
            auto* bp = static_cast<BodyProxy*>(p);
            if (bp->dynamic) {
                // Sets the interpolation pose as well, so the jump is not taken for motion.
                bp->body()->setCenterOfMassTransform(xf);
                Wake(bp->body());
            } else {
                DropPath(bp);                       // moved by code since the frame ended: at once
                bp->jump = false;
                bp->body()->setWorldTransform(xf);  // the step derives its velocity from the move
            }
        } else {
            p->object->setWorldTransform(xf);
            p->object->setInterpolationWorldTransform(xf);
        }
        // The step does not refresh the boxes of sleeping objects, so a moved one is updated here.
        m_world->updateSingleAabb(p->object.get());
        if (p->kind == ProxyKind::Static) WakeAround(p);
        moved = true;
    }
    if (p->kind == ProxyKind::Body) {
        auto* bp = static_cast<BodyProxy*>(p);
        Rigidbody* rb = bp->rigidbody;
        const bool queued = bp->moveQueued;
        bp->moveQueued = false;
        if (queued && rb && (rb->m_hasMove || rb->m_hasTurn)) {
            // Undoes the offset to get the transform's pose, which fills in the half that was not
            // asked for: a move without a turn keeps the present rotation.
            btTransform current = bp->body()->getWorldTransform() * bp->offset.inverse();
            glm::vec3 pos = rb->m_hasMove ? rb->m_movePosition : ToGlm(current.getOrigin());
            glm::quat rot = rb->m_hasTurn ? rb->m_moveRotation : ToGlm(current.getRotation());
            rb->m_hasMove = rb->m_hasTurn = false;
            btTransform xf = MakeTransform(pos, glm::normalize(rot)) * bp->offset;
            if (bp->dynamic) {
                bp->body()->setCenterOfMassTransform(xf);
                Wake(bp->body());
            } else {
                DropPath(bp);
                bp->body()->setWorldTransform(xf);
            }
            m_world->updateSingleAabb(bp->object.get());
            // The transform has not heard of the queued move yet; this makes WriteBack tell it,
            // even for a kinematic body.
            bp->writeBack = true;
            moved = true;
        }
        if (bp->compound && !m_delivering && ChildrenMoved(bp)) {
            Rebuild(bp);
            return true;
        }
    }
    if (p->kind == ProxyKind::Trigger && FollowBody(p)) moved = true;
    if (moved) MarkMoved(p);
    return moved;
}

// Tells whether a collider has shifted relative to its body. A moving body carries its children
// along and changes their stamps too, so a changed stamp only leads to a comparison with the pose
// the compound was built from.
bool BulletWorld::ChildrenMoved(BodyProxy* p) {
    bool framed = false;  // the body's inverse rotation and position, worked out for the first moved child
    glm::quat inv;
    glm::vec3 at;
    for (size_t i = 0; i < p->colliders.size(); ++i) {
        ColliderSlot* s = p->colliders[i];
        // An emptied entry, or one without a stored pose, means the compound is out of date in any
        // case.
        if (!s || i >= p->childPoses.size()) return true;
        Transform* ct = s->collider->transform();
        if (ct->changeStamp() == s->stamp) continue;
        s->stamp = ct->changeStamp();
        if (!framed) {
            inv = glm::inverse(p->transform->rotation());
            at = p->transform->position();
            framed = true;
        }
        if (!SamePose(RelativePose(inv, at, ct), p->childPoses[i])) return true;
    }
    return false;
}

// Takes the pose of the transform, not of the center of mass; the offset is applied here. The
// transform itself is not written.
void BulletWorld::ApplyPose(BodyProxy* p, const glm::vec3& position, const glm::quat& rotation) {
    DropPath(p);
    btTransform xf = MakeTransform(position, glm::normalize(rotation)) * p->offset;
    if (p->dynamic) {
        p->body()->setCenterOfMassTransform(xf);
        Wake(p->body());
    } else {
        p->body()->setWorldTransform(xf);
        // With both poses equal the next step sees no distance covered and derives no velocity,
        // unlike the kinematic case in PushPose.
        p->body()->setInterpolationWorldTransform(xf);
    }
    if (p->inWorld) m_world->updateSingleAabb(p->object.get());
    MarkMoved(p);
}

// ---- the step ----

void BulletWorld::Step(float dt) {
    m_lastStep = dt;
    // A dt of 0.02 with 4 substeps gives 0.005 each.
    const float sub = dt / static_cast<float>(m_subSteps);
    SyncForStep(sub);
    for (int i = 0; i < m_subSteps; ++i) {
        ReplayPaths(sub);
        // Bullet clears forces after each call to stepSimulation, so they are applied again for
        // every substep and act over the whole dt.
        for (BodyProxy* bp : m_forced) {
            Rigidbody* rb = bp->rigidbody;
            if (!bp->inWorld || !bp->dynamic) continue;
            bp->body()->applyCentralForce(ToBt(rb->m_force));
            bp->body()->applyTorque(ToBt(rb->m_torque));
            bp->body()->activate();
            ++s_wakes;
        }
        // One internal step of exactly sub seconds (the default fixed step would run the world slower).
        m_world->stepSimulation(sub, 1, sub);
    }
    // Cleared only after the last substep; what is added from here on, callbacks included, counts
    // for the next step.
    for (BodyProxy* bp : m_forced) bp->rigidbody->m_force = bp->rigidbody->m_torque = glm::vec3(0.0f);
    // Transforms are written before triggers are synced, since a trigger takes its place from them
    // or from its body. Contacts are scanned before anything is delivered, so callbacks cannot
    // change what the scan sees.
    WriteBack();
    if (m_trace) WriteTrace(dt);
    SyncTriggers();
    if (!m_triggers.empty())  // else the write-back did it: no trigger follows a body
        for (BodyProxy* bp : m_bodies) bp->trailing = !bp->path.empty();
    ScanContacts();
    Deliver();
}

void BulletWorld::WritePose(BodyProxy* p) {
    btTransform xf = p->body()->getWorldTransform() * p->offset.inverse();
    p->transform->SetPositionAndRotation(ToGlm(xf.getOrigin()), ToGlm(xf.getRotation()));
    // Taken after the write, so that the next sync does not push this pose back as a move by code.
    p->stamp = p->transform->changeStamp();
    MarkMoved(p);
}

void BulletWorld::WriteBack() {
    m_wakesAtWriteBack = s_wakes;
    bool wrote = false;
    const bool trailing = m_triggers.empty();
    for (BodyProxy* bp : m_bodies) {
        if (trailing) bp->trailing = !bp->path.empty();
        if (!bp->inWorld) continue;
        // A dynamic body is written if it was awake before or after the step; a kinematic one only
        // if a move was queued for it.
        if (bp->writeBack || (bp->dynamic && (bp->wasActive || bp->body()->isActive()))) WritePose(bp), wrote = true;
        bp->writeBack = false;
    }
    // A body below another body's object was carried along by that write: put it back where the
    // simulation has it (parents are written before their children settle). Nothing written,
    // nothing carried: the sync before the step left every body's stamp current.
    for (int pass = 0; pass < 8 && wrote; ++pass) {
        // Each pass settles at least one more level of nesting, since writing a parent disturbs
        // the bodies below it again. A pass that writes nothing ends the loop, and eight is the
        // limit.
        bool again = false;
        for (BodyProxy* bp : m_bodies)
            if (bp->inWorld && bp->dynamic && bp->transform->changeStamp() != bp->stamp) {
                WritePose(bp);
                again = true;
            }
        if (!again) break;
    }
}

void BulletWorld::SyncTriggers() {
    if (m_triggers.empty()) return;
    const uint64_t layers = BeginLayerCheck();
    for (Proxy* t : m_triggers)
        if (t->inWorld) PushPose(t);
    EndLayerCheck(layers);
    // Boxes where the step left the bodies, so the triggers' candidate lists are those of now.
    m_world->updateAabbs();
    // Updating the boxes alone finds no new pairs; this call does, and through the ghost callback
    // it fills the triggers' overlap lists.
    m_broadphase->calculateOverlappingPairs(m_dispatcher.get());
}

}  // namespace engine
