#pragma once
// RaycastHit: the nearest thing a ray met.
#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};           // world position of the hit
    glm::vec3 normal{0.0f};          // surface normal there
    float distance = 0.0f;           // from the ray's origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, or null
    Transform* transform = nullptr;  // the collider's object's transform
};

}  // namespace engine
