// BulletWorld, after the simulation: which pairs touch now, and the enter / stay / exit calls.
#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/bullet_world.h"
#include "platform/physics/detail/simulation_link.h"
#include "platform/physics/detail/trigger_overlap.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/engine_hub.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/detail/scene_link.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_object.h"

namespace engine {
namespace {

// A manifold point this close counts as touching: resting contacts hover around zero distance,
// and a pair must not flicker between exit and enter while it rests.
constexpr float kTouchSlop = 0.005f;

bool BeingTornDown(const SceneObject* o) {
    for (; o; o = o->parentObject())
        if (o->pendingDestroy() || SceneLink::TornDown(o)) return true;
    return false;
}

}  // namespace

bool BulletWorld::PairAllowed(const Proxy& a, const Proxy& b) const {
    if (a.dead || b.dead) return false;
    if (a.rigidbody && a.rigidbody == b.rigidbody) return false;  // parts of one body never meet
    if (a.layer < 0 || b.layer < 0 || a.layer >= static_cast<int>(m_layerMatrix.size()) || b.layer >= static_cast<int>(m_layerMatrix.size()) ||
        !((m_layerMatrix[a.layer] >> b.layer) & 1u))
        return false;
    if (a.kind == ProxyKind::Trigger || b.kind == ProxyKind::Trigger) return a.rigidbody || b.rigidbody;  // kinematic counts
    auto dynamic = [](const Proxy& p) { return p.kind == ProxyKind::Body && static_cast<const BodyProxy&>(p).dynamic; };
    return dynamic(a) || dynamic(b);
}

ColliderSlot* BulletWorld::SlotAt(const Proxy* p, int index) {
    if (!p->compound) index = 0;
    if (index < 0 || index >= static_cast<int>(p->colliders.size())) return nullptr;
    return p->colliders[index];
}

Proxy* BulletWorld::HomeOf(const ColliderSlot* s) { return s->body ? static_cast<Proxy*>(s->body) : s->own; }

Collider* BulletWorld::ColliderOf(const btCollisionObject* o, int childIndex) const {
    const Proxy* p = ProxyOf(o);
    if (!p || p->dead) return nullptr;
    return p->ColliderAt(childIndex);
}

bool BulletWorld::Still(const Proxy* a, const Proxy* b) const { return !a->moved && !b->moved && AtRest(a) && AtRest(b); }

bool BulletWorld::AtRest(const Proxy* p) const {
    if (p->kind == ProxyKind::Body) {
        auto* bp = static_cast<const BodyProxy*>(p);
        return bp->dynamic && !bp->body()->isActive();
    }
    if (!p->rigidbody) return true;  // static
    const BodyProxy* bp = SimulationLink::BodyOf(*p->rigidbody);
    return bp && bp->dynamic && !bp->body()->isActive();
}

// What may have changed since the last scan: proxies that moved, and bodies that are not at rest
// (awake or kinematic). A pair between two things at rest that did not move stands as it was, so
// only these proxies' manifolds and pairs are looked at (and every trigger's pairs).
void BulletWorld::ListNotAtRest() {
    m_unquiet.clear();
    auto list = [&](Proxy* p) {
        if (p->scanMark == m_step) return;
        p->scanMark = m_step;
        m_unquiet.push_back(p);
    };
    for (Proxy* p : m_moved)
        if (!p->dead) list(p);
    if (s_wakes != m_wakesAtWriteBack) {  // something woke bodies after the write-back: look at each
        for (BodyProxy* bp : m_bodies)
            if (bp->inWorld && !AtRest(bp)) list(bp);
        return;
    }
    // Every body awake after the step was written back, so it is listed as moved; kinematic ones are never at rest.
    for (BodyProxy* bp : Kinematics())
        if (bp->inWorld) list(bp);
}

void BulletWorld::ScanContacts() {
    ++m_step;
    m_entries.clear();
    ListNotAtRest();
    // When most things are awake, walking everything costs less than picking; both give the same.
    const bool all = m_unquiet.size() * 2 > m_proxies.size();
    ScanManifolds(all);
    // Triggers: exact tests of their candidates at the poses after the step.
    for (size_t i = 0; i < m_triggers.size(); ++i) {
        Proxy* t = m_triggers[i];
        if (!t->inWorld || t->colliders.empty() || !t->colliders[0]) continue;
        auto* ghost = static_cast<btGhostObject*>(t->object.get());
        for (int k = 0; k < ghost->getNumOverlappingObjects(); ++k) {
            Proxy* o = ProxyOf(ghost->getOverlappingObject(k));
            if (!o || o->dead || !o->inWorld) continue;
            if (o->kind == ProxyKind::Trigger && o->id < t->id) continue;  // that trigger's turn tested this pair
            if (!PairAllowed(*t, *o)) continue;
            if (!t->moved && !o->moved) CarryOver(t->colliders[0], o);  // nothing moved: the pair stands as it was
            else TestTrigger(t, o);
        }
    }
    Separate(all);
    for (Proxy* p : m_moved) p->moved = false;
    m_moved.clear();
}

// Collisions: the manifolds the solver used this step, in the dispatcher's order.
void BulletWorld::ScanManifolds(bool all) {
    const int count = m_dispatcher->getNumManifolds();
    auto scan = [&](const btPersistentManifold* m) {
        Proxy* a = ProxyOf(m->getBody0());
        Proxy* b = ProxyOf(m->getBody1());
        if (!a || !b || Still(a, b)) return;  // a resting pair stands as it was (see Separate)
        const int n = m->getNumContacts();
        bool touching = false;
        for (int j = 0; j < n && !touching; ++j) touching = m->getContactPoint(j).getDistance() < kTouchSlop;
        if (!touching || !PairAllowed(*a, *b)) return;
        const btManifoldPoint& pt = m->getContactPoint(0);
        ColliderSlot* sa = SlotAt(a, pt.m_index0);
        ColliderSlot* sb = SlotAt(b, pt.m_index1);
        if (sa && sb) AddContact(sa, sb, false, AtRest(a) && AtRest(b), m);
    };
    if (all) {
        for (int i = 0; i < count; ++i) scan(m_dispatcher->getManifoldByIndexInternal(i));
        return;
    }
    // Only the manifolds of what is not at rest, still in the dispatcher's order.
    if (m_manifoldMarks.size() < static_cast<size_t>(count)) m_manifoldMarks.resize(static_cast<size_t>(count), 0);
    bool any = false;
    for (const Proxy* p : m_unquiet)
        for (const btPersistentManifold* m : p->manifolds) {
            m_manifoldMarks[static_cast<size_t>(m->m_index1a)] = m_step;
            any = true;
        }
    if (!any) return;
    for (int i = 0; i < count; ++i)
        if (m_manifoldMarks[static_cast<size_t>(i)] == m_step) scan(m_dispatcher->getManifoldByIndexInternal(i));
}

// Pairs not seen this step have separated, unless nothing on either side moved or woke. They end
// in the order of their keys.
void BulletWorld::Separate(bool all) {
    m_separations.clear();
    m_ending.clear();
    auto consider = [&](uint32_t index) {
        Pair& p = m_pairs[index];
        if (p.sweepMark == m_step) return;
        p.sweepMark = m_step;
        if (p.seenStep == m_step) return;
        const Proxy* ha = HomeOf(p.a);
        const Proxy* hb = HomeOf(p.b);
        if (!p.trigger && ha && hb && Still(ha, hb)) return;
        m_ending.push_back(index);
    };
    if (all) {
        for (uint32_t i = 0; i < m_pairs.size(); ++i)
            if (m_pairs[i].live) consider(i);
    } else {
        for (const std::vector<Proxy*>* list : {&m_unquiet, &m_triggers})
            for (const Proxy* p : *list)
                for (const ColliderSlot* s : p->colliders)
                    if (s)
                        for (const PairRef& ref : s->pairs) consider(ref.row);
    }
    if (m_ending.empty()) return;
    std::sort(m_ending.begin(), m_ending.end(), [&](uint32_t x, uint32_t y) { return m_pairs[x].key < m_pairs[y].key; });
    for (uint32_t index : m_ending) {
        const Pair& p = m_pairs[index];
        m_separations.push_back({p.a->collider, p.b->collider, p.trigger, p.toldA, p.toldB});
        EndPair(index, false);
    }
}

void BulletWorld::TestTrigger(Proxy* t, Proxy* o) {
    m_hitChildren.clear();
    TriggerHits hits(t->object.get(), m_hitChildren);
    if (!ConvexHits(t->object.get(), o->object.get(), hits.children)) {
        hits.children.clear();
        m_world->contactPairTest(t->object.get(), o->object.get(), hits);
    }
    bool quiet = AtRest(t) && AtRest(o);
    for (int child : hits.children)
        if (ColliderSlot* so = SlotAt(o, child)) AddContact(t->colliders[0], so, true, quiet, nullptr);
}

void BulletWorld::CarryOver(ColliderSlot* ts, const Proxy* other) {
    bool quiet = AtRest(ts->own) && AtRest(other);
    // By index: the pairs exist already, so the calls below add none to the list.
    for (size_t i = 0; i < ts->pairs.size(); ++i) {
        const Pair& p = m_pairs[ts->pairs[i].row];
        if (!p.trigger) continue;
        ColliderSlot* partner = p.a == ts ? p.b : p.a;
        if (HomeOf(partner) == other) AddContact(ts, partner, true, quiet, nullptr);
    }
}

int BulletWorld::FindPair(const ColliderSlot* a, const ColliderSlot* b) const {
    const bool fromA = a->pairs.size() <= b->pairs.size();
    const uint32_t partner = fromA ? b->id : a->id;
    for (const PairRef& ref : (fromA ? a : b)->pairs)
        if (ref.partner == partner) return static_cast<int>(ref.row);
    return -1;
}

uint32_t BulletWorld::NewPair() {
    ++m_livePairs;
    if (!m_freePairs.empty()) {
        const uint32_t index = m_freePairs.back();
        m_freePairs.pop_back();
        return index;
    }
    m_pairs.emplace_back();
    return static_cast<uint32_t>(m_pairs.size() - 1);
}

void BulletWorld::Remember(ColliderSlot* a, ColliderSlot* b, uint32_t row) const {
    a->lastRow = b->lastRow = row;
    a->lastSerial = b->lastSerial = m_pairs[row].serial;
}

void BulletWorld::AddContact(ColliderSlot* a, ColliderSlot* b, bool trigger, bool quiet, const btPersistentManifold* m) {
    if (a == b) return;
    ManifoldPair* memo = nullptr;
    if (m && static_cast<size_t>(m->m_index1a) < m_manifoldPairs.size()) memo = &m_manifoldPairs[static_cast<size_t>(m->m_index1a)];
    int found = -1;
    if (memo && memo->manifold == m && memo->row < m_pairs.size()) {  // the pair this manifold fed last time, if it still stands
        const Pair& p = m_pairs[memo->row];
        if (p.live && p.serial == memo->serial && ((p.a == a && p.b == b) || (p.a == b && p.b == a))) {
            found = static_cast<int>(memo->row);
            a = p.a;
            b = p.b;
        }
    }
    if (found < 0) {
        if (a->id > b->id) std::swap(a, b);
        // The pair either side was last found in, if it is this one (a trigger's item usually has one pair).
        auto last = [&](const ColliderSlot* s) {
            if (s->lastRow >= m_pairs.size()) return -1;
            const Pair& p = m_pairs[s->lastRow];
            return p.live && p.serial == s->lastSerial && p.a == a && p.b == b ? static_cast<int>(s->lastRow) : -1;
        };
        found = last(b);
        if (found < 0) found = last(a);
        if (found < 0) found = FindPair(a, b);
    }
    if (found >= 0 && m_pairs[static_cast<size_t>(found)].seenStep == m_step) {  // another manifold of the same pair
        if (memo) *memo = {m, static_cast<uint32_t>(found), m_pairs[static_cast<size_t>(found)].serial};
        Remember(a, b, static_cast<uint32_t>(found));
        Entry& e = m_entries[static_cast<size_t>(m_pairs[static_cast<size_t>(found)].entry)];
        if (m && e.manifoldCount < static_cast<int>(e.manifolds.size())) e.manifolds[e.manifoldCount++] = m;
        e.quiet = e.quiet && quiet;
        return;
    }
    const bool inserted = found < 0;
    const uint32_t index = inserted ? NewPair() : static_cast<uint32_t>(found);
    Pair& p = m_pairs[index];
    if (memo) *memo = {m, index, p.serial};
    if (inserted) {
        p.a = a;
        p.b = b;
        p.key = Key(a->id, b->id);
        p.live = true;
        p.trigger = trigger;
        p.toldA = p.toldB = false;
        a->pairs.push_back({b->id, index});
        b->pairs.push_back({a->id, index});
    }
    Remember(a, b, index);
    p.seenStep = m_step;
    p.entry = static_cast<int>(m_entries.size());
    Entry& e = m_entries.emplace_back();  // filled in place
    e.pair = index;
    e.serial = p.serial;
    e.trigger = p.trigger;
    e.enter = inserted;
    e.quiet = quiet && !inserted;
    if (m) e.manifolds[e.manifoldCount++] = m;
}

void BulletWorld::EndPair(uint32_t index, bool queueExit) {
    if (index >= m_pairs.size() || !m_pairs[index].live) return;
    Pair& row = m_pairs[index];
    const Pair p = row;
    row.live = false;
    ++row.serial;
    m_freePairs.push_back(index);
    --m_livePairs;
    std::erase_if(p.a->pairs, [&](const PairRef& ref) { return ref.row == index; });
    std::erase_if(p.b->pairs, [&](const PairRef& ref) { return ref.row == index; });
    if (queueExit && (p.toldA || p.toldB)) m_pendingExits.push_back({p.a->collider, p.b->collider, p.trigger, p.toldA, p.toldB});
}

// ---- delivery ----

// Whether a collider's object or its body's object has behaviours to call (most have none), and
// which: remembered until the scenes' structure or the simulation's bodies change.
inline bool BulletWorld::HasReceivers(ColliderSlot* slot) {
    const auto& r = slot->receivers;
    if (r.structure == SceneObject::structureVersion() && r.homes == m_homeSerial) return r.first != nullptr;
    return FindReceivers(slot);
}

bool BulletWorld::FindReceivers(ColliderSlot* slot) {
    auto& r = slot->receivers;
    r.structure = SceneObject::structureVersion();
    r.homes = m_homeSerial;
    r.self = slot->collider->gameObject();
    r.body = nullptr;
    const Proxy* home = HomeOf(slot);
    if (Rigidbody* rb = home ? home->rigidbody : nullptr; rb && rb->gameObject() != r.self) r.body = rb->gameObject();
    r.list.clear();
    for (SceneObject* o : {r.self, r.body}) {
        if (o)
            for (const auto& c : o->components())
                if (c->roles() & Component::kRoleBehaviour) r.list.push_back(static_cast<Behaviour*>(c.get()));
        if (o == r.self) r.selfCount = r.list.size();
    }
    r.count = static_cast<uint32_t>(r.list.size());
    r.first = r.list.empty() ? nullptr : r.list[0];
    return r.first != nullptr;
}

template <class F>
void BulletWorld::ForEachReceiver(Collider* self, ColliderSlot* slot, F&& call) {
    if (slot && !HasReceivers(slot)) return;
    if (slot && slot->receivers.count == 1) {  // the usual case: nothing can run between the check and the call
        const auto& r = slot->receivers;
        if (m_skipDoomed && BeingTornDown(r.selfCount == 1 ? r.self : r.body)) return;
        if (Behaviour* b = r.first; b->isActiveAndEnabled()) call(b);
        return;
    }
    std::vector<Ref<Behaviour>> receivers = std::move(m_spareReceivers);
    receivers.clear();
    if (slot) {  // the behaviours found while the structure stands; which are on and awake is seen now
        const auto& r = slot->receivers;
        const bool skipSelf = m_skipDoomed && BeingTornDown(r.self), skipBody = m_skipDoomed && r.body && BeingTornDown(r.body);
        for (size_t i = 0; i < r.list.size(); ++i)
            if (!(i < r.selfCount ? skipSelf : skipBody))
                if (Behaviour* b = r.list[i]; b->isActiveAndEnabled()) receivers.emplace_back(b);
    } else {
        SceneObject* objects[2] = {self->gameObject(), nullptr};
        if (Rigidbody* rb = AttachedBody(self); rb && rb->gameObject() != objects[0]) objects[1] = rb->gameObject();
        for (SceneObject* o : objects) {
            if (!o || (m_skipDoomed && BeingTornDown(o))) continue;
            for (const auto& c : o->components())
                if (c->roles() & Component::kRoleBehaviour)
                    if (auto* b = static_cast<Behaviour*>(c.get()); b->isActiveAndEnabled()) receivers.emplace_back(b);
        }
    }
    for (auto& r : receivers)
        if (Behaviour* b = r.get(); b && b->isActiveAndEnabled()) call(b);
    receivers.clear();
    if (receivers.capacity() > m_spareReceivers.capacity()) m_spareReceivers = std::move(receivers);
}

void BulletWorld::Deliver() {
    if (EngineHub::Exists() && EngineHub::Current().quitRequested()) {  // nothing more after quit
        m_pendingExits.clear();
        m_separations.clear();
        return;
    }
    m_delivering = true;
    // The lists are taken: calls may queue new exits meanwhile. Their room comes back as spares.
    std::vector<PendingExit> exits = std::move(m_spareExits);
    exits.clear();
    exits.swap(m_pendingExits);
    for (const PendingExit& e : exits) DeliverExit(e);
    for (size_t i = 0; i < m_entries.size(); ++i) DeliverEntry(m_entries[i]);
    std::vector<PendingExit> separations = std::move(m_spareSeparations);
    separations.clear();
    separations.swap(m_separations);
    for (const PendingExit& e : separations) DeliverExit(e);
    exits.clear();
    separations.clear();
    m_spareExits = std::move(exits);
    m_spareSeparations = std::move(separations);
    if (m_pendingExits.empty() && m_spareExits.capacity() > m_pendingExits.capacity()) m_pendingExits.swap(m_spareExits);  // the larger room waits for exits
    if (m_separations.empty() && m_spareSeparations.capacity() > m_separations.capacity()) m_separations.swap(m_spareSeparations);  // and for separations
    m_entries.clear();
    m_delivering = false;
}

void BulletWorld::DeliverExit(const PendingExit& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) return;
    auto tell = [&](Collider* self, Collider* other) {
        ColliderSlot* slot = SimulationLink::SlotOf(*self);
        if (e.trigger) {
            ForEachReceiver(self, slot, [&](Behaviour* r) { r->OnTriggerExit(other); });
            return;
        }
        Collision c;  // made for the first receiver (nothing changes before its call)
        bool built = false;
        ForEachReceiver(self, slot, [&](Behaviour* r) {
            if (!built) MakeCollision(self, other, nullptr, c), built = true;
            r->OnCollisionExit(c);
        });
    };
    if (e.toA) tell(a, b);
    if (!e.toB || !(a = e.a.get()) || !(b = e.b.get())) return;  // a's calls may have destroyed either
    tell(b, a);
}

void BulletWorld::DeliverEntry(const Entry& e) {
    if (e.quiet) return;
    for (int side = 0; side < 2; ++side) {
        Pair& p = m_pairs[e.pair];
        if (!p.live || p.serial != e.serial) return;  // a call before ended the pair
        ColliderSlot* slot = side == 0 ? p.a : p.b;
        Collider* self = slot->collider;
        Collider* other = side == 0 ? p.b->collider : p.a->collider;
        (side == 0 ? p.toldA : p.toldB) = true;
        if (!HasReceivers(slot)) continue;
        if (e.trigger) {
            ForEachReceiver(self, slot, [&](Behaviour* r) {
                if (e.enter) r->OnTriggerEnter(other);
                else r->OnTriggerStay(other);
            });
            continue;
        }
        Collision c;
        c.contacts = std::move(m_spareContacts);  // the points' room, kept between calls
        bool built = false;
        ForEachReceiver(self, slot, [&](Behaviour* r) {
            if (!built) MakeCollision(self, other, &e, c), built = true;
            if (e.enter) r->OnCollisionEnter(c);
            else r->OnCollisionStay(c);
        });
        c.contacts.clear();
        if (c.contacts.capacity() > m_spareContacts.capacity()) m_spareContacts = std::move(c.contacts);
    }
}

Rigidbody* BulletWorld::AttachedBody(Collider* c) const { return m_skipDoomed ? c->attachedRigidbody() : SimulationLink::AttachedBody(*c); }

glm::vec3 BulletWorld::VelocityBeforeStep(Collider* c) const {
    Rigidbody* rb = AttachedBody(c);
    if (!rb) return glm::vec3(0.0f);
    if (const BodyProxy* bp = SimulationLink::BodyOf(*rb); bp && bp->inWorld) return ToGlm(bp->preStepVelocity);
    return rb->velocity();
}

Collision BulletWorld::MakeCollision(Collider* self, Collider* other, const Entry* e) const {
    Collision c;
    MakeCollision(self, other, e, c);
    return c;
}

void BulletWorld::MakeCollision(Collider* self, Collider* other, const Entry* e, Collision& c) const {
    c.contacts.clear();
    c.impulse = glm::vec3(0.0f);
    c.collider = other;
    c.gameObject = other->gameObject();
    c.rigidbody = AttachedBody(other);
    c.transform = other->transform();
    c.relativeVelocity = VelocityBeforeStep(other) - VelocityBeforeStep(self);
    if (!e || !SimulationLink::SlotOf(*self)) return;
    const Proxy* home = HomeOf(SimulationLink::SlotOf(*self));
    for (int i = 0; i < e->manifoldCount; ++i) {
        const btPersistentManifold* m = e->manifolds[i];
        const bool selfFirst = ProxyOf(m->getBody0()) == home;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() >= kTouchSlop) continue;
            // The manifold's normal points from its second body towards its first.
            glm::vec3 normal = ToGlm(pt.m_normalWorldOnB) * (selfFirst ? 1.0f : -1.0f);
            glm::vec3 point = ToGlm((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
            c.contacts.push_back({point, normal, pt.getDistance(), self, other});
            c.impulse += normal * pt.getAppliedImpulse();
        }
    }
}

}  // namespace engine
