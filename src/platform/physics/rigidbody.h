#pragma once
// Rigidbody: makes its object (and the colliders on it and on children without a body of their own)
// one simulated body. Dynamic bodies move under forces and contacts and write their pose back to the
// transform after every physics step; kinematic bodies follow their transform as code moves it.
//   { "type": "Rigidbody", "mass": 1, "drag": 0, "isKinematic": false, "useGravity": true,
//     "constraints": ["FreezePositionX"], "collisionDetectionMode": "Continuous" }
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/rigidbody_constraints.h"
#include "platform/scene/component.h"

namespace engine {

template <class T> class TypeBuilder;
class BulletWorld;
struct BodyProxy;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };  // over the next step (with / without mass), at once (with / without mass)
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };  // all continuous ones sweep fast bodies
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };  // kept for content; poses are not interpolated

class Rigidbody : public Component {
public:
    // Settings.
    float mass() const { return m_mass; }
    void setMass(float mass);                        // kilograms, at least 1e-7
    float drag() const { return m_drag; }
    void setDrag(float drag);                        // linear damping per second (0: none)
    float angularDrag() const { return m_angularDrag; }
    void setAngularDrag(float drag);                 // default 0.05
    bool isKinematic() const { return m_isKinematic; }
    void setIsKinematic(bool kinematic);             // kinematic: follows its transform, ignores forces
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool use);
    RigidbodyConstraints constraints() const { return m_constraints; }
    void setConstraints(RigidbodyConstraints c);     // frozen world axes; frozen velocity parts are zeroed
    bool freezeRotation() const { return HasConstraint(m_constraints, RigidbodyConstraints::FreezeRotation); }
    void setFreezeRotation(bool freeze);
    CollisionDetectionMode collisionDetectionMode() const { return m_collisionMode; }
    void setCollisionDetectionMode(CollisionDetectionMode mode);
    RigidbodyInterpolation interpolation() const { return m_interpolation; }
    void setInterpolation(RigidbodyInterpolation i) { m_interpolation = i; }

    // State.
    glm::vec3 velocity() const;                      // world units per second
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;               // radians per second, world axes
    void setAngularVelocity(const glm::vec3& w);
    glm::vec3 position() const;                      // the body's pose as the simulation knows it
    glm::quat rotation() const;
    void setPosition(const glm::vec3& p);            // teleports body and transform
    void setRotation(const glm::quat& q);
    glm::vec3 worldCenterOfMass() const;

    // Motion.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);  // in the body's axes
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);
    void MovePosition(const glm::vec3& p);           // at the next step (kinematic: with the matching velocity)
    void MoveRotation(const glm::quat& q);
    void Sleep();                                    // stops and rests until something wakes it
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Rigidbody>& t);

private:
    friend class BulletWorld;
    friend class SimulationLink;
    void SettingsChanged(bool rebuild);              // rebuild: mass or kinematic flag changed

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    CollisionDetectionMode m_collisionMode = CollisionDetectionMode::Discrete;
    RigidbodyInterpolation m_interpolation = RigidbodyInterpolation::None;

    // Kept while the body is not in the world; the world takes them over when it adds it.
    glm::vec3 m_velocity{0.0f};
    glm::vec3 m_angularVelocity{0.0f};
    // Accumulated by AddForce / AddTorque (Force, Acceleration) until the next step ends.
    glm::vec3 m_force{0.0f};
    glm::vec3 m_torque{0.0f};
    bool m_hasMove = false, m_hasTurn = false;
    glm::vec3 m_movePosition{0.0f};
    glm::quat m_moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    BodyProxy* m_physicsProxy = nullptr;  // the simulation's side while enabled
};

}  // namespace engine
