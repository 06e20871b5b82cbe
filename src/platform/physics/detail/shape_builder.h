#pragma once
// Builds Bullet shapes from collider descriptions (physics folder only).
#include <memory>

#include <glm/vec3.hpp>

#include "platform/physics/collider_shape.h"
#include "platform/physics/detail/proxy.h"

namespace engine {

// The shape of one collider at the given lossy scale, centred on the collider's object origin;
// center receives the scaled offset of its middle. Concave data (when allowed) goes to store.
PooledPtr<btCollisionShape> BuildColliderShape(const ColliderShape& d, const glm::vec3& scale, bool allowConcave,
                                                     BuiltShape& store, glm::vec3& center);

}  // namespace engine
