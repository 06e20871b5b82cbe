#pragma once
// ColliderExtension: random points inside a sphere collider or a world-space box.
#include <glm/vec3.hpp>

#include "platform/physics/bounds.h"
#include "platform/physics/sphere_collider.h"

class ColliderExtension {
public:
    static glm::vec3 RandomPointInSphere(const engine::SphereCollider* sphere);  // around its transform, radius x local X scale
    static glm::vec3 RandomPointInBounds(const engine::Bounds& bounds);         // uniform on each axis
};
