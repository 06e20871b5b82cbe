/*
 * Holds a capsule's measurements and describes them to the physics code through shape(). Setters
 * bring a value into range, store it and then call ShapeChanged, so the new values are in place
 * when the shape is read.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/content/type_registry.h"

namespace engine {

ENGINE_REGISTER_TYPE(CapsuleCollider, "CapsuleCollider");

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>()
        .Field("center", &CapsuleCollider::m_center, FieldRange::Place())
        .Field("radius", &CapsuleCollider::m_radius, FieldRange::Size())
        .Field("height", &CapsuleCollider::m_height, FieldRange::Size())
        .Field("direction", &CapsuleCollider::m_direction, FieldRange::Between(0, 2));
}

void CapsuleCollider::setCenter(const glm::vec3& c) {
    m_center = c;
    ShapeChanged();
}

void CapsuleCollider::setRadius(float r) {
    m_radius = std::abs(r);
    ShapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    m_height = std::abs(h);
    ShapeChanged();
}

// An axis outside the range moves to the nearest valid one: 5 becomes 2 (Z), -1 becomes 0 (X).
void CapsuleCollider::setDirection(int axis) {
    m_direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape d;
    d.kind = ColliderShape::Kind::Capsule;
    d.center = m_center;
    d.radius = m_radius;
    d.height = m_height;
    // Clamped again because Reflect exposes the member itself, so a value can arrive without
    // passing setDirection.
    d.direction = std::clamp(m_direction, 0, 2);
    return d;
}

}  // namespace engine
