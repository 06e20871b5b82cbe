/*
 * Holds a box's center and size and describes them to the physics code through shape(). Setters
 * store first and then call ShapeChanged, so whatever reads the shape in response gets the new
 * values.
 */
#include "platform/physics/box_collider.h"

#include <glm/common.hpp>

#include "platform/content/type_registry.h"

namespace engine {

ENGINE_REGISTER_TYPE(BoxCollider, "BoxCollider");

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>().Field("center", &BoxCollider::m_center, FieldRange::Place()).Field("size", &BoxCollider::m_size, FieldRange::Size());
}

void BoxCollider::setCenter(const glm::vec3& c) {
    m_center = c;
    ShapeChanged();
}

void BoxCollider::setSize(const glm::vec3& s) {
    // (-2, 1, 1) is stored as (2, 1, 1).
    m_size = glm::abs(s);
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape d;
    d.kind = ColliderShape::Kind::Box;
    d.center = m_center;
    d.size = m_size;
    return d;
}

}  // namespace engine
