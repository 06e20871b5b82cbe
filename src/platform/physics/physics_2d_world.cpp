/*
 * Finds overlapping 2D colliders on each physics step and tells the behaviours concerned about
 * enter, stay and exit. m_pairs remembers overlaps between steps under a key made of both collider
 * ids. A step sweeps for candidates, refreshes or drops pairs, and only then delivers calls,
 * because the callbacks may add or remove colliders and so change the same tables. Exits caused by
 * removing a collider wait in m_pendingExits for the next step, unless Destroyed delivers them
 * sooner.
 */
#include "platform/physics/physics_2d_world.h"

#include <algorithm>
#include <numeric>

#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/runtime/engine_hub.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/detail/scene_link.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_object.h"

namespace engine {
namespace {

const bool s_registered = RegisterSystemFactory(kPhysicsSystem + 1, [](EngineHub&) { return std::make_unique<Physics2DWorld>(); });

bool BeingTornDown(const SceneObject* o) {
    // Parents are checked too, since an object goes down with its ancestors.
    for (; o; o = o->parentObject())
        if (o->pendingDestroy() || SceneLink::TornDown(o)) return true;
    return false;
}

}  // namespace

Physics2DWorld* Physics2DWorld::Get() { return EngineHub::Exists() ? EngineHub::Current().GetSystem<Physics2DWorld>() : nullptr; }

uint64_t Physics2DWorld::Key(const Collider2D* a, const Collider2D* b) {
    // The smaller id goes in the high half, so ids 7 and 3 give the same key in either order.
    uint32_t x = std::min(a->m_physicsId, b->m_physicsId), y = std::max(a->m_physicsId, b->m_physicsId);
    return (uint64_t(x) << 32) | y;
}

void Physics2DWorld::Add(Collider2D* c) {
    // Id 0 means not registered, which makes a second Add or Remove harmless. A collider added
    // again gets a new id, so its overlaps start over with enter.
    if (c->m_physicsId) return;
    c->m_physicsId = m_nextId++;
    m_colliders.push_back(c);
}

void Physics2DWorld::Remove(Collider2D* c) {
    if (!c->m_physicsId) return;
    EndPairsOf(c);
    std::erase(m_colliders, c);
    c->m_physicsId = 0;
}

void Physics2DWorld::EndPairsOf(Collider2D* c) {
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        if (it->second.a != c && it->second.b != c) {
            ++it;
            continue;
        }
        // A pair that was never announced ends silently, so no exit comes without an enter or stay
        // attempt before it.
        if (it->second.told) m_pendingExits.push_back({it->second.a, it->second.b});
        it = m_pairs.erase(it);
    }
}

void Physics2DWorld::Destroyed(Collider2D* c) {
    if (EngineHub::Exists() && EngineHub::Current().quitRequested()) return;  // nothing more after quit
    // Matching exits are moved out before any is delivered, since a callback may change
    // m_pendingExits. They are matched through their references, so this must run while those
    // still resolve to c.
    std::vector<Exit> now;
    for (size_t i = 0; i < m_pendingExits.size();) {
        if (m_pendingExits[i].a.get() == c || m_pendingExits[i].b.get() == c) {
            now.push_back(std::move(m_pendingExits[i]));
            m_pendingExits.erase(m_pendingExits.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    for (const Exit& e : now) DeliverExit(e, true);
}

bool Physics2DWorld::Eligible(const Collider2D& a, const Collider2D& b) const {
    if (!a.isTrigger() && !b.isTrigger()) return false;  // no 2D dynamics: only trigger overlaps
    const Rigidbody2D* ra = a.attachedRigidbody();
    const Rigidbody2D* rb = b.attachedRigidbody();
    if (!ra && !rb) return false;
    // Colliders of one body do not trigger each other.
    if (ra && ra == rb) return false;
    return !EngineHub::Exists() || EngineHub::Current().project().LayersCollide(a.gameObject()->layer(), b.gameObject()->layer());
}

void Physics2DWorld::PhysicsStep(float) {
    ++m_step;
    // Sweep along X over the shapes' boxes, then test the candidates exactly.
    const size_t n = m_colliders.size();
    std::vector<PlacedShape2D> shapes(n);
    for (size_t i = 0; i < n; ++i) shapes[i] = m_colliders[i]->Place();
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        // Equal left edges fall back to the index, which keeps the order the same from run to run.
        return shapes[x].lo.x < shapes[y].lo.x || (shapes[x].lo.x == shapes[y].lo.x && x < y);
    });
    std::vector<std::pair<uint64_t, bool>> current;  // key, entered now
    for (size_t i = 0; i < n; ++i) {
        const size_t a = order[i];
        // Sorted by left edge, so the first box starting at or beyond a's right edge ends the
        // search: if a spans 0 to 2, one at 1.5 is tested and one at 2 stops the loop.
        for (size_t j = i + 1; j < n && shapes[order[j]].lo.x < shapes[a].hi.x; ++j) {
            const size_t b = order[j];
            if (shapes[a].hi.y <= shapes[b].lo.y || shapes[b].hi.y <= shapes[a].lo.y) continue;
            Collider2D* ca = m_colliders[a];
            Collider2D* cb = m_colliders[b];
            if (!Eligible(*ca, *cb) || !ca->OverlapCollider(*cb)) continue;
            if (ca->m_physicsId > cb->m_physicsId) std::swap(ca, cb);
            const uint64_t key = Key(ca, cb);
            // An existing pair keeps its told flag; inserted is true only for a new one, which is
            // what separates enter from stay.
            auto [it, inserted] = m_pairs.try_emplace(key, Pair{ca, cb, m_step, false});
            it->second.seen = m_step;
            current.emplace_back(key, inserted);
        }
    }
    // Pairs not stamped with this step have come apart. They are collected here and delivered
    // last, so no callback runs while m_pairs is being walked.
    std::vector<Exit> separations;
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        if (it->second.seen == m_step) {
            ++it;
            continue;
        }
        if (it->second.told) separations.push_back({it->second.a, it->second.b});
        it = m_pairs.erase(it);
    }
    if (EngineHub::Exists() && EngineHub::Current().quitRequested()) {
        m_pendingExits.clear();
        return;
    }
    std::vector<Exit> exits;
    // Swapped out first: exits queued by these callbacks wait for the next step instead of growing
    // the list in the loop.
    exits.swap(m_pendingExits);
    for (const Exit& e : exits) DeliverExit(e, false);
    for (const auto& [key, entered] : current) {
        auto it = m_pairs.find(key);  // a call before may have ended it
        if (it == m_pairs.end()) continue;
        // Set before the calls, so if a callback removes one of the colliders, EndPairsOf still
        // queues the exit. The pointers are copied because the same callback can invalidate it.
        it->second.told = true;
        Collider2D* a = it->second.a;
        Collider2D* b = it->second.b;
        Deliver(entered ? Call::Enter : Call::Stay, a, b, false);
        // The first call may have ended the pair, and then the other side hears nothing.
        if (m_pairs.count(key)) Deliver(entered ? Call::Enter : Call::Stay, b, a, false);
    }
    for (const Exit& e : separations) DeliverExit(e, false);
}

void Physics2DWorld::DeliverExit(const Exit& e, bool skipDoomed) {
    if (Collider2D* a = e.a.get(); a && e.b.get()) Deliver(Call::Exit, a, e.b.get(), skipDoomed);
    // Both references are read again, as the first delivery may have destroyed either collider.
    if (Collider2D* b = e.b.get(); b && e.a.get()) Deliver(Call::Exit, b, e.a.get(), skipDoomed);
}

void Physics2DWorld::Deliver(Call call, Collider2D* self, Collider2D* other, bool skipDoomed) {
    SceneObject* objects[2] = {self->gameObject(), nullptr};
    // The body's object is added only when it differs from the collider's own, so no behaviour is
    // called twice.
    if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != objects[0]) objects[1] = rb->gameObject();
    // Receivers are gathered as references before any call, because a callback may alter the
    // component list. Each is checked again just before its turn, as is the other collider.
    std::vector<Ref<Behaviour>> receivers;
    for (SceneObject* o : objects) {
        if (!o || (skipDoomed && BeingTornDown(o))) continue;
        for (const auto& c : o->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) receivers.emplace_back(b);
    }
    Ref<Collider2D> otherRef(other);
    for (auto& r : receivers) {
        Behaviour* b = r.get();
        if (!b || !b->isActiveAndEnabled() || !otherRef) continue;
        switch (call) {
            case Call::Enter: b->OnTriggerEnter2D(other); break;
            case Call::Stay: b->OnTriggerStay2D(other); break;
            case Call::Exit: b->OnTriggerExit2D(other); break;
        }
    }
}

}  // namespace engine
