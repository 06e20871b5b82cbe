#pragma once
// SimulationLink: reaches the running simulation and the bookkeeping it keeps on bodies and
// colliders (physics folder only).
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {

class BulletWorld;
struct BodyProxy;
struct ColliderSlot;

class SimulationLink {
public:
    static BulletWorld* Running() {  // the running engine's simulation, or null
        PhysicsWorld* w = PhysicsWorld::Get();
        return w ? w->m_world.get() : nullptr;
    }
    static BodyProxy* BodyOf(const Rigidbody& body) { return body.m_physicsProxy; }  // null while not in a simulation
    static void SetBody(Rigidbody& body, BodyProxy* proxy) { body.m_physicsProxy = proxy; }
    static ColliderSlot* SlotOf(const Collider& collider) { return collider.m_physicsSlot; }  // null while not in a simulation
    static void SetSlot(Collider& collider, ColliderSlot* slot) { collider.m_physicsSlot = slot; }
};

}  // namespace engine
