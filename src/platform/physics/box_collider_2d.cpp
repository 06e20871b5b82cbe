/*
 * Turns the rectangle into world-space data for the 2D overlap tests: center, half sides, unit
 * axes and an enclosing box. It is computed from the transform on each call.
 */
#include "platform/physics/box_collider_2d.h"

#include <cmath>

#include <glm/common.hpp>

#include "platform/content/type_registry.h"
#include "platform/scene/transform.h"

namespace engine {

ENGINE_REGISTER_TYPE(BoxCollider2D, "BoxCollider2D");

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) { t.Base<Collider2D>().Field("size", &BoxCollider2D::m_size, FieldRange::Size()); }

PlacedShape2D BoxCollider2D::Place() const {
    const Transform* t = transform();
    const glm::vec3 x = t->rotation() * glm::vec3(1, 0, 0);
    // Using the angle keeps the axes at unit length even when the object is tilted out of the XY
    // plane.
    const float angle = std::atan2(x.y, x.x);  // the turn about Z
    const glm::vec3 scale = t->lossyScale();
    PlacedShape2D s;
    s.center = glm::vec2(t->TransformPoint(glm::vec3(offset(), 0.0f)));
    // Size (2, 1) under scale (-3, 1) gives half sides (3, 0.5).
    s.half = glm::abs(m_size * glm::vec2(scale)) * 0.5f;
    s.axisX = {std::cos(angle), std::sin(angle)};
    s.axisY = {-s.axisX.y, s.axisX.x};
    const glm::vec2 reach = glm::abs(s.axisX) * s.half.x + glm::abs(s.axisY) * s.half.y;
    s.lo = s.center - reach;
    s.hi = s.center + reach;
    return s;
}

}  // namespace engine
