/*
 * Holds a body's settings and passes changes on to the running simulation, with m_physicsProxy
 * deciding where live state is found. Without a proxy, velocities are kept in this object's own
 * fields; with one, they are read from and written to the Bullet body. Poses also need the proxy
 * to be in the world, otherwise the transform answers. Continuous forces, torques and requested
 * moves gather in fields for the next step, while impulses and velocity changes act at once.
 * Setters store the new value before they call SettingsChanged, so the simulation can read it from
 * here.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/content/type_registry.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/bullet_world.h"
#include "platform/physics/detail/simulation_link.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/transform.h"

namespace engine {
namespace {

BulletWorld* Simulation() { return SimulationLink::Running(); }

// Builds a mask with 1 for a free axis and 0 for a frozen one, from the position or the rotation
// flags. With only FreezePositionX set, Free(c, true) is (0, 1, 1), so multiplying turns a
// velocity of (3, 4, 5) into (0, 4, 5).
glm::vec3 Free(RigidbodyConstraints c, bool position) {
    auto f = [&](RigidbodyConstraints p, RigidbodyConstraints r) { return HasConstraint(c, position ? p : r) ? 0.0f : 1.0f; };
    return {f(RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezeRotationX),
            f(RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezeRotationY),
            f(RigidbodyConstraints::FreezePositionZ, RigidbodyConstraints::FreezeRotationZ)};
}

}  // namespace

ENGINE_REGISTER_TYPE(Rigidbody, "Rigidbody");

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    RegisterEnumNames(typeid(CollisionDetectionMode), {{"Discrete", 0}, {"Continuous", 1}, {"ContinuousDynamic", 2}, {"ContinuousSpeculative", 3}});
    RegisterEnumNames(typeid(RigidbodyInterpolation), {{"None", 0}, {"Interpolate", 1}, {"Extrapolate", 2}});
    t.Field("mass", &Rigidbody::m_mass, FieldRange::Above(0, 1e6))
        .Field("drag", &Rigidbody::m_drag, FieldRange::Rate())
        .Field("angularDrag", &Rigidbody::m_angularDrag, FieldRange::Rate())
        .Field("useGravity", &Rigidbody::m_useGravity)
        .Field("isKinematic", &Rigidbody::m_isKinematic)
        .Field("constraints", &Rigidbody::m_constraints)
        .Field("collisionDetectionMode", &Rigidbody::m_collisionMode)
        .Field("interpolation", &Rigidbody::m_interpolation)
        .Method("WakeUp", &Rigidbody::WakeUp)
        .Method("Sleep", &Rigidbody::Sleep);
}

void Rigidbody::OnEnable() {
    if (BulletWorld* w = Simulation()) w->Add(this);
}

void Rigidbody::OnDisable() {
    if (BulletWorld* w = Simulation()) w->Remove(this);
}

void Rigidbody::SettingsChanged(bool rebuild) {
    // Without a proxy the stored field is the whole change. A rebuild is requested only by setMass
    // and setIsKinematic.
    if (BulletWorld* w = Simulation(); w && m_physicsProxy) w->Changed(this, rebuild);
}

void Rigidbody::setMass(float mass) {
    // The floor keeps the mass above zero, because the Impulse case of AddForce divides by it.
    m_mass = std::max(mass, 1e-7f);
    SettingsChanged(true);
}

void Rigidbody::setDrag(float drag) {
    m_drag = std::max(drag, 0.0f);
    SettingsChanged(false);
}

void Rigidbody::setAngularDrag(float drag) {
    m_angularDrag = std::max(drag, 0.0f);
    SettingsChanged(false);
}

void Rigidbody::setIsKinematic(bool kinematic) {
    // Setting the same value again must not cost a rebuild.
    if (kinematic == m_isKinematic) return;
    m_isKinematic = kinematic;
    SettingsChanged(true);
}

void Rigidbody::setUseGravity(bool use) {
    m_useGravity = use;
    SettingsChanged(false);
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    // Drops bits that name no axis: 3 & 126 leaves 2, which is FreezePositionX.
    m_constraints = c & RigidbodyConstraints::FreezeAll;
    m_velocity *= Free(m_constraints, true);
    m_angularVelocity *= Free(m_constraints, false);
    SettingsChanged(false);
}

void Rigidbody::setFreezeRotation(bool freeze) {
    // Touches the rotation bits only. Unfreezing 114 (FreezePositionX plus FreezeRotation) leaves
    // 2, so the position freeze survives.
    setConstraints(freeze ? m_constraints | RigidbodyConstraints::FreezeRotation : m_constraints & ~RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode mode) {
    m_collisionMode = mode;
    SettingsChanged(false);
}

glm::vec3 Rigidbody::velocity() const { return m_physicsProxy ? ToGlm(m_physicsProxy->body()->getLinearVelocity()) : m_velocity; }

void Rigidbody::setVelocity(const glm::vec3& v) {
    glm::vec3 masked = v * Free(m_constraints, true);
    if (!m_physicsProxy) {
        m_velocity = masked;
        return;
    }
    if (m_isKinematic) return;  // a kinematic body's velocity follows its moves
    m_physicsProxy->body()->setLinearVelocity(ToBt(masked));
    // A zero velocity does not wake the body, so stopping a resting one lets it rest on.
    if (masked != glm::vec3(0.0f)) BulletWorld::Wake(m_physicsProxy->body());
}

glm::vec3 Rigidbody::angularVelocity() const {
    return m_physicsProxy ? ToGlm(m_physicsProxy->body()->getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    glm::vec3 masked = w * Free(m_constraints, false);
    if (!m_physicsProxy) {
        m_angularVelocity = masked;
        return;
    }
    if (m_isKinematic) return;
    m_physicsProxy->body()->setAngularVelocity(ToBt(masked));
    if (masked != glm::vec3(0.0f)) BulletWorld::Wake(m_physicsProxy->body());
}

glm::vec3 Rigidbody::position() const {
    if (!m_physicsProxy || !m_physicsProxy->inWorld) return transform()->position();
    // The body's frame is the object's pose times the offset, so the inverse offset leads back to
    // the object. With an unrotated body at (5, 3, 0) and an offset of (0, 1, 0), the object is at
    // (5, 2, 0).
    return ToGlm((m_physicsProxy->body()->getWorldTransform() * m_physicsProxy->offset.inverse()).getOrigin());
}

glm::quat Rigidbody::rotation() const {
    if (!m_physicsProxy || !m_physicsProxy->inWorld) return transform()->rotation();
    return ToGlm((m_physicsProxy->body()->getWorldTransform() * m_physicsProxy->offset.inverse()).getRotation());
}

void Rigidbody::setPosition(const glm::vec3& p) {
    // Taken from the simulation when the body is in the world, so a teleport keeps the rotation
    // the body has there.
    glm::quat r = rotation();
    transform()->SetPositionAndRotation(p, r);
    if (BulletWorld* w = Simulation(); w && m_physicsProxy && m_physicsProxy->inWorld) {
        w->ApplyPose(m_physicsProxy, p, r);
        // Must follow SetPositionAndRotation, so that the stamp covers the write just made;
        // ApplyPose has already given the body this pose.
        m_physicsProxy->stamp = transform()->changeStamp();
    }
}

void Rigidbody::setRotation(const glm::quat& q) {
    glm::vec3 p = position();
    transform()->SetPositionAndRotation(p, q);
    if (BulletWorld* w = Simulation(); w && m_physicsProxy && m_physicsProxy->inWorld) {
        w->ApplyPose(m_physicsProxy, p, q);
        m_physicsProxy->stamp = transform()->changeStamp();
    }
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (!m_physicsProxy || !m_physicsProxy->inWorld) return transform()->position();
    return ToGlm(m_physicsProxy->body()->getCenterOfMassPosition());
}

// Force and Acceleration add to m_force; the other two go through setVelocity at once. For a mass
// of 2 and an input of (4, 0, 0), Acceleration adds a force of 8, Impulse a velocity of 2 and
// VelocityChange a velocity of 4 along x. Kinematic bodies ignore the call.
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (m_isKinematic) return;
    glm::vec3 free = Free(m_constraints, true);
    switch (mode) {
        case ForceMode::Force: m_force += force; break;
        case ForceMode::Acceleration: m_force += force * m_mass; break;
        case ForceMode::Impulse: setVelocity(velocity() + force * free / m_mass); break;
        case ForceMode::VelocityChange: setVelocity(velocity() + force * free); break;
    }
    if (m_physicsProxy) {
        m_physicsProxy->forced = true;
        // Bullet does not move a sleeping body, so a gathered force would have no effect without
        // this.
        BulletWorld::Wake(m_physicsProxy->body());
    }
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (m_isKinematic) return;
    glm::vec3 free = Free(m_constraints, false);
    switch (mode) {
        case ForceMode::Force: m_torque += torque; break;
        case ForceMode::Acceleration:
            if (m_physicsProxy) {
                // Torque = world inertia * angular acceleration.
                btRigidBody* b = m_physicsProxy->body();
                btVector3 inv = b->getInvInertiaDiagLocal();
                // An inverse inertia of 0 stands for an axis that cannot be turned; it gets
                // inertia 0 here, so it takes no torque and nothing is divided by zero.
                btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
                btMatrix3x3 r = b->getWorldTransform().getBasis();
                // The inertia is known along the body's axes, so the acceleration is turned into
                // them (the transpose undoes the rotation), scaled, and turned back. Unrotated,
                // with an x inertia of 2, an acceleration of (3, 0, 0) gives a torque of (6, 0,
                // 0).
                m_torque += ToGlm(r * (inertia * (r.transpose() * ToBt(torque))));
            }
            break;
        case ForceMode::Impulse:
            if (m_physicsProxy) m_physicsProxy->body()->applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange: setAngularVelocity(angularVelocity() + torque * free); break;
    }
    if (m_physicsProxy) {
        m_physicsProxy->forced = true;
        BulletWorld::Wake(m_physicsProxy->body());
    }
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    AddForce(force, mode);
    // The torque is the lever arm crossed with the force: 2 units along x from the centre of mass,
    // a force of (0, 3, 0) gives (0, 0, 6).
    AddTorque(glm::cross(position - worldCenterOfMass(), force), mode);
}

// Only records the target; a second call before it is used replaces the first. The move and the
// turn have separate flags, so either can be requested alone.
void Rigidbody::MovePosition(const glm::vec3& p) {
    m_hasMove = true;
    m_movePosition = p;
    if (m_physicsProxy) m_physicsProxy->moveQueued = true;
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    m_hasTurn = true;
    m_moveRotation = q;
    if (m_physicsProxy) m_physicsProxy->moveQueued = true;
}

void Rigidbody::Sleep() {
    if (!m_physicsProxy || m_isKinematic) return;
    btRigidBody* b = m_physicsProxy->body();
    // Velocities are cleared before sleeping, so the body does not resume its old motion when
    // woken.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (m_physicsProxy) BulletWorld::Wake(m_physicsProxy->body());
}

bool Rigidbody::IsSleeping() const { return m_physicsProxy && m_physicsProxy->inWorld && !m_isKinematic && !m_physicsProxy->body()->isActive(); }

}  // namespace engine
