/*
 * Ties 2D colliders to the Physics2DWorld as they are enabled, disabled and destroyed, and tests
 * two of them for overlap. The test places both shapes, rejects pairs whose lo/hi boxes are apart,
 * then picks an exact check by shape kind. Shapes that merely touch do not overlap in any of these
 * checks.
 */
#include "platform/physics/collider_2d.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/content/type_registry.h"
#include "platform/physics/physics_2d_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/detail/world.h"

namespace engine {
namespace {

// Projection half-length of a placed shape on a unit axis, and of its center.
float Reach(const PlacedShape2D& s, const glm::vec2& axis) {
    if (s.circle) return s.radius;
    // A square with half sizes 0.5 turned by 45 degrees reaches 0.707 * 0.5 + 0.707 * 0.5 = 0.707
    // along world X.
    return std::abs(glm::dot(s.axisX, axis)) * s.half.x + std::abs(glm::dot(s.axisY, axis)) * s.half.y;
}

bool BoxBox(const PlacedShape2D& a, const PlacedShape2D& b) {
    const glm::vec2 d = b.center - a.center;
    // Two rectangles are apart exactly when their projections are apart on one of these four side
    // directions, so no other axis needs a look.
    for (const glm::vec2& axis : {a.axisX, a.axisY, b.axisX, b.axisY})
        if (std::abs(glm::dot(d, axis)) >= Reach(a, axis) + Reach(b, axis)) return false;  // a separating axis
    return true;
}

bool CircleBox(const PlacedShape2D& c, const PlacedShape2D& box) {
    const glm::vec2 d = c.center - box.center;
    const glm::vec2 local(glm::dot(d, box.axisX), glm::dot(d, box.axisY));
    // The closest point of the box in its own axes. With half (1, 1), a center at (2, 0) clamps to
    // (1, 0): the gap is 1, so a radius of 1.5 overlaps (1 < 2.25). A center inside leaves no gap.
    const glm::vec2 nearest = glm::clamp(local, -box.half, box.half);
    const glm::vec2 gap = local - nearest;
    return glm::dot(gap, gap) < c.radius * c.radius;
}

}  // namespace

ENGINE_REGISTER_TYPE(Collider2D, "Collider2D");

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
    t.Field("offset", &Collider2D::m_offset, FieldRange::Place()).Field("isTrigger", &Collider2D::m_isTrigger).Field("enabled", &Collider2D::m_enabled);
}

void Collider2D::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    // The flag is stored first, so IsEnabled-style reads during this call see the new value.
    if (gameObject()) World::Get().EnableChanged(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject() ? gameObject()->GetComponentInParent<Rigidbody2D>() : nullptr; }

bool Collider2D::OverlapCollider(const Collider2D& other) const {
    const PlacedShape2D a = Place(), b = other.Place();
    if (a.hi.x <= b.lo.x || b.hi.x <= a.lo.x || a.hi.y <= b.lo.y || b.hi.y <= a.lo.y) return false;
    if (a.circle && b.circle) {
        const glm::vec2 d = a.center - b.center;
        const float r = a.radius + b.radius;
        return glm::dot(d, d) < r * r;
    }
    if (a.circle) return CircleBox(a, b);
    // CircleBox takes the circle first, hence the swap.
    if (b.circle) return CircleBox(b, a);
    return BoxBox(a, b);
}

void Collider2D::OnEnable() {
    if (Physics2DWorld* w = Physics2DWorld::Get()) w->Add(this);
}

void Collider2D::OnDisable() {
    if (Physics2DWorld* w = Physics2DWorld::Get()) w->Remove(this);
}

void Collider2D::OnDestroy() {
    if (Physics2DWorld* w = Physics2DWorld::Get()) w->Destroyed(this);
}

}  // namespace engine
