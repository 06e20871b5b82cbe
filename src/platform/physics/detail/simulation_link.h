#pragma once
// SimulationLink: reaches the running simulation and the bookkeeping it keeps on bodies and
// colliders (physics folder only).
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"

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
    // attachedRigidbody(), found again only when the scenes' structure changed since the last time.
    // Not while objects are being torn down: their components count as gone before the structure says so.
    static Rigidbody* AttachedBody(const Collider& collider) {
        if (collider.m_bodyVersion != SceneObject::structureVersion()) {
            collider.m_body = collider.attachedRigidbody();
            collider.m_bodyVersion = SceneObject::structureVersion();
        }
        return collider.m_body;
    }
};

}  // namespace engine
