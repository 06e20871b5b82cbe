/*
 * Holds a sphere's centre and radius and describes them as a ColliderShape. Setters store before
 * calling ShapeChanged, so shape() already returns the new values by then.
 */
#include "platform/physics/sphere_collider.h"

#include <cmath>

#include "platform/content/type_registry.h"

namespace engine {

ENGINE_REGISTER_TYPE(SphereCollider, "SphereCollider");

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>().Field("center", &SphereCollider::m_center, FieldRange::Place()).Field("radius", &SphereCollider::m_radius, FieldRange::Size());
}

void SphereCollider::setCenter(const glm::vec3& c) {
    m_center = c;
    ShapeChanged();
}

void SphereCollider::setRadius(float r) {
    // A negative radius loses its sign: -2 is stored as 2.
    m_radius = std::abs(r);
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape d;
    d.kind = ColliderShape::Kind::Sphere;
    d.center = m_center;
    d.radius = m_radius;
    return d;
}

}  // namespace engine
