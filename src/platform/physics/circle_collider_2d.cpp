/*
 * Turns the circle into world-space data for the 2D overlap tests: center, radius and enclosing
 * box, computed from the transform on each call.
 */
#include "platform/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/content/type_registry.h"
#include "platform/scene/transform.h"

namespace engine {

ENGINE_REGISTER_TYPE(CircleCollider2D, "CircleCollider2D");

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) { t.Base<Collider2D>().Field("radius", &CircleCollider2D::m_radius, FieldRange::Size()); }

PlacedShape2D CircleCollider2D::Place() const {
    const Transform* t = transform();
    const glm::vec3 scale = t->lossyScale();
    PlacedShape2D s;
    s.circle = true;
    s.center = glm::vec2(t->TransformPoint(glm::vec3(offset(), 0.0f)));
    // The shape stays a circle under uneven scale: radius 0.5 with scale (2, -3) gives 1.5.
    s.radius = std::abs(m_radius) * std::max(std::abs(scale.x), std::abs(scale.y));
    s.lo = s.center - glm::vec2(s.radius);
    s.hi = s.center + glm::vec2(s.radius);
    return s;
}

}  // namespace engine
