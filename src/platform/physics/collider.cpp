#include "platform/physics/collider.h"

#include <algorithm>
#include <cstring>
#include <glm/common.hpp>

#include "platform/content/type_registry.h"
#include "platform/physics/detail/bullet_world.h"
#include "platform/physics/detail/simulation_link.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/detail/world.h"

namespace engine {
namespace {

BulletWorld* Simulation() { return SimulationLink::Running(); }

// Half size of a built-in mesh in its own space.
glm::vec3 MeshHalfSize(ColliderMesh m) {
    switch (m) {
        case ColliderMesh::Cube: case ColliderMesh::Sphere: return glm::vec3(0.5f);
        case ColliderMesh::Cylinder: case ColliderMesh::Capsule: return glm::vec3(0.5f, 1.0f, 0.5f);
        // 10 x 10 units in XZ, with no thickness in Y.
        case ColliderMesh::Plane: return glm::vec3(5.0f, 0.0f, 5.0f);
        case ColliderMesh::Quad: return glm::vec3(0.5f, 0.5f, 0.0f);
    }
    return glm::vec3(0.5f);
}

// The box around the eight corners of a box in the object's space. Each corner is what
// glm::vec3(m * glm::vec4(corner, 1)) gives, (m0 x + m1 y) + (m2 z + m3), built from the two
// values each axis takes, so the products and sums are the same operations, made fewer times.
// The corners are taken in order into a Bounds, as Bounds::Encapsulate does (through min and max).
Bounds BoxBounds(const glm::mat4& m, const glm::vec3& center, const glm::vec3& half) {
    const glm::vec3 m0(m[0]), m1(m[1]), m2(m[2]), m3(m[3]);
    const glm::vec3 x[2] = {m0 * (center.x + -half.x), m0 * (center.x + half.x)};
    const glm::vec3 y[2] = {m1 * (center.y + -half.y), m1 * (center.y + half.y)};
    const glm::vec3 z[2] = {m2 * (center.z + -half.z) + m3, m2 * (center.z + half.z) + m3};
    Bounds b(x[0] + y[0] + z[0], glm::vec3(0.0f));
    for (int i = 1; i < 8; ++i) {
        const glm::vec3 w = (x[i & 1] + y[(i >> 1) & 1]) + z[(i >> 2) & 1];
        const glm::vec3 lo = glm::min(b.center - b.extents, w), hi = glm::max(b.center + b.extents, w);
        b.center = (lo + hi) * 0.5f;
        b.extents = (hi - lo) * 0.5f;
    }
    return b;
}

bool SameBits(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

// Bit for bit: a shape that compares equal gives the very same bounds.
bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && SameBits(&a.center, &b.center, sizeof a.center) && SameBits(&a.size, &b.size, sizeof a.size) &&
           SameBits(&a.radius, &b.radius, sizeof a.radius) && SameBits(&a.height, &b.height, sizeof a.height) && a.direction == b.direction &&
           a.mesh == b.mesh && a.convex == b.convex;
}

Bounds ComputeBounds(const Transform* t, const ColliderShape& d) {
    switch (d.kind) {
        case ColliderShape::Kind::Sphere: {
            const glm::vec3 scale = glm::abs(t->lossyScale());
            float r = std::abs(d.radius) * std::max(scale.x, std::max(scale.y, scale.z));
            return Bounds(t->TransformPoint(d.center), glm::vec3(2.0f * r));
        }
        case ColliderShape::Kind::Capsule: {
            const glm::vec3 scale = glm::abs(t->lossyScale());
            int axis = std::clamp(d.direction, 0, 2);
            float r = std::abs(d.radius) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            float half = std::max(0.0f, std::abs(d.height) * scale[axis] * 0.5f - r);
            glm::vec3 along(0.0f);
            along[axis] = 1.0f;
            glm::vec3 c = t->TransformPoint(d.center), a = t->rotation() * along * half;
            Bounds b(c + a, glm::vec3(2.0f * r));
            b.Encapsulate(Bounds(c - a, glm::vec3(2.0f * r)));
            return b;
        }
        case ColliderShape::Kind::Mesh: return BoxBounds(t->localToWorldMatrix(), glm::vec3(0.0f), MeshHalfSize(d.mesh));
        case ColliderShape::Kind::Box: break;
    }
    return BoxBounds(t->localToWorldMatrix(), d.center, glm::abs(d.size) * 0.5f);
}

}  // namespace

ENGINE_REGISTER_TYPE(Collider, "Collider");

void Collider::Reflect(TypeBuilder<Collider>& t) { t.Field("isTrigger", &Collider::m_isTrigger).Field("enabled", &Collider::m_enabled); }

void Collider::setIsTrigger(bool trigger) {
    if (trigger == m_isTrigger) return;
    m_isTrigger = trigger;
    if (BulletWorld* w = Simulation(); w && m_physicsSlot) {  // a different kind of object: its contacts start over
        w->Remove(this);
        w->Add(this);
    }
}

void Collider::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    // The flag is already stored here, so IsEnabled() gives the new answer during this call.
    if (gameObject()) World::Get().EnableChanged(this);
}

void Collider::ShapeChanged() {
    if (BulletWorld* w = Simulation(); w && m_physicsSlot) w->Changed(this);
}

void Collider::OnEnable() {
    m_boundsStamp = 0;
    if (BulletWorld* w = Simulation()) w->Add(this);
}

void Collider::OnDisable() {
    m_boundsStamp = 0;
    if (BulletWorld* w = Simulation()) w->Remove(this);
}

void Collider::OnDestroy() {
    if (BulletWorld* w = Simulation()) w->Destroyed(this);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr; }

Bounds Collider::bounds() const {
    if (!isActiveAndEnabled()) return Bounds();
    const Transform* t = transform();
    const ColliderShape d = shape();
    if (t->changeStamp() == m_boundsStamp && SameShape(d, m_boundsShape)) return m_bounds;
    m_bounds = ComputeBounds(t, d);
    m_boundsStamp = t->changeStamp();
    m_boundsShape = d;
    return m_bounds;
}

}  // namespace engine
