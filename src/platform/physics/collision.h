#pragma once
// Collision: what OnCollisionEnter / Stay / Exit receive about the other side of a contact.
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.0f};       // world position of the contact
    glm::vec3 normal{0.0f};      // unit, pointing from the other collider towards this one
    float separation = 0.0f;     // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    SceneObject* gameObject = nullptr; // its object
    Rigidbody* rigidbody = nullptr;    // its body, null when static
    Transform* transform = nullptr;    // its object's transform
    std::vector<ContactPoint> contacts;  // empty on exit
    glm::vec3 relativeVelocity{0.0f};  // other side's velocity minus this side's, before the step
    glm::vec3 impulse{0.0f};           // total impulse the step applied to this side

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};

}  // namespace engine
