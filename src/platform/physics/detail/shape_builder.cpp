/*
 * Turns a collider description and a scale into one Bullet shape. BuildColliderShape picks a
 * builder by kind; the mesh kind passes through a second switch that ends in the same primitive
 * builders, a cylinder, an ellipsoid hull or a pair of triangles. The scale is baked into the
 * dimensions, and sizes are raised to a small minimum, so an object scaled to zero still gets a
 * solid. Only the triangle path writes to store, whose data must live as long as the shape is
 * used.
 */
#include "platform/physics/detail/shape_builder.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/physics/detail/bullet_math.h"

namespace engine {
namespace {

constexpr float kMinExtent = 1e-4f;     // no shape is thinner than this (half extent)
constexpr float kDefaultMargin = 0.04f;
constexpr float kFlatHalfThickness = 0.005f;  // a convex Plane or Quad is a 1 cm slab

glm::vec3 Abs(const glm::vec3& v) { return glm::abs(v); }
float MaxOf(const glm::vec3& v) { return std::max(v.x, std::max(v.y, v.z)); }

// A box keeps its extents exactly; its margin lies inside and must fit in the thinnest side.
PooledPtr<btCollisionShape> Box(glm::vec3 half) {
    half = glm::max(half, glm::vec3(kMinExtent));
    auto box = MakePooled<btBoxShape>(ToBt(half));
    // A half extent of (0.5, 0.01, 0.5) gets a margin of 0.01 instead of 0.04.
    box->setMargin(std::min(kDefaultMargin, std::min(half.x, std::min(half.y, half.z))));
    return box;
}

PooledPtr<btCollisionShape> Sphere(float r) { return MakePooled<btSphereShape>(std::max(r, kMinExtent)); }

PooledPtr<btCollisionShape> Capsule(float radius, float height, int axis) {
    radius = std::max(radius, kMinExtent);
    // height counts the caps, while Bullet wants only the part between the cap centres: radius 0.5
    // and height 2 leave 1. A height no greater than the diameter leaves nothing, and the result
    // is a sphere of that radius.
    float cylinder = std::max(0.0f, height - 2.0f * radius);
    if (cylinder <= 0.0f) return Sphere(radius);
    switch (axis) {
        case 0: return MakePooled<btCapsuleShapeX>(radius, cylinder);
        case 2: return MakePooled<btCapsuleShapeZ>(radius, cylinder);
        default: return MakePooled<btCapsuleShape>(radius, cylinder);
    }
}

// An ellipsoid (a sphere under uneven scale) as a hull of points on it.
PooledPtr<btCollisionShape> Ellipsoid(const glm::vec3& radii) {
    auto hull = MakePooled<btConvexHullShape>();
    const int rings = 8, segments = 16;
    for (int i = 0; i <= rings; ++i) {
        float theta = float(M_PI) * float(i) / rings;
        // Each pole is a single point, since all its segments would coincide: 7 rings of 16 plus 2
        // makes 114 points.
        for (int j = 0; j < (i == 0 || i == rings ? 1 : segments); ++j) {
            float phi = 2.0f * float(M_PI) * float(j) / segments;
            glm::vec3 p(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            // false puts off the bounding box update, so recalcLocalAabb must follow the loop.
            hull->addPoint(ToBt(p * glm::max(radii, glm::vec3(kMinExtent))), false);
        }
    }
    hull->recalcLocalAabb();
    // A hull's margin is added outside its points, so it is kept to a quarter: radii of 0.5 give
    // 0.01.
    hull->setMargin(std::min(kDefaultMargin, std::min(radii.x, std::min(radii.y, radii.z))) * 0.25f);
    return hull;
}

// A flat rectangle as two triangles: corners a, b, c, d in order.
PooledPtr<btCollisionShape> Rectangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, BuiltShape& store) {
    auto mesh = std::make_unique<btTriangleMesh>();
    mesh->addTriangle(ToBt(a), ToBt(b), ToBt(c));
    mesh->addTriangle(ToBt(a), ToBt(c), ToBt(d));
    auto shape = MakePooled<btBvhTriangleMeshShape>(mesh.get(), false);  // quantising a flat box divides by zero
    shape->setMargin(0.01f);  // a 1 cm skin: without it thin boxes slip through the triangles
    // The shape keeps a plain pointer to the mesh. Moving the unique_ptr leaves the mesh at the
    // same address, so that pointer stays good.
    store.meshes.push_back(std::move(mesh));
    return shape;
}

PooledPtr<btCollisionShape> Mesh(ColliderMesh mesh, const glm::vec3& s, bool concave, BuiltShape& store) {
    switch (mesh) {
        case ColliderMesh::Cube: return Box(s * 0.5f);
        case ColliderMesh::Sphere:
            // Exact comparison: (2, 2, 2) is a true sphere of radius 1, and the slightest
            // difference makes a hull.
            if (s.x == s.y && s.y == s.z) return Sphere(0.5f * s.x);
            return Ellipsoid(s * 0.5f);
        case ColliderMesh::Cylinder: {
            float r = 0.5f * std::max(s.x, s.z);
            // The cylinder stays round by taking the wider of x and z. s.y is the half height, so
            // scale (1, 1, 3) gives radius 1.5 and total height 2.
            auto cylinder = MakePooled<btCylinderShape>(btVector3(std::max(r, kMinExtent), std::max(s.y, kMinExtent), std::max(r, kMinExtent)));
            cylinder->setMargin(std::min(kDefaultMargin, std::max(kMinExtent, std::min(r, s.y))));
            return cylinder;
        }
        case ColliderMesh::Capsule: return Capsule(0.5f * std::max(s.x, s.z), 2.0f * s.y, 1);
        case ColliderMesh::Plane: {  // 10 x 10 in XZ, facing +Y
            glm::vec3 h(5.0f * s.x, 0.0f, 5.0f * s.z);
            if (!concave) return Box(glm::vec3(h.x, kFlatHalfThickness, h.z));
            // The corners run counter-clockwise seen from +Y, which makes both triangle normals
            // point that way; another order would flip them.
            return Rectangle({-h.x, 0, -h.z}, {-h.x, 0, h.z}, {h.x, 0, h.z}, {h.x, 0, -h.z}, store);
        }
        case ColliderMesh::Quad: {  // 1 x 1 in XY, facing -Z
            glm::vec3 h(0.5f * s.x, 0.5f * s.y, 0.0f);
            if (!concave) return Box(glm::vec3(h.x, h.y, kFlatHalfThickness));
            return Rectangle({-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}, store);
        }
    }
    return Box(s * 0.5f);
}

}  // namespace

PooledPtr<btCollisionShape> BuildColliderShape(const ColliderShape& d, const glm::vec3& scaleIn, bool allowConcave,
                                                     BuiltShape& store, glm::vec3& center) {
    glm::vec3 s = Abs(scaleIn);
    // The offset keeps the sign of the scale while the sizes drop it: at scale -2, a centre of 1
    // moves to -2.
    center = d.center * scaleIn;
    switch (d.kind) {
        case ColliderShape::Kind::Box: return Box(Abs(d.size) * s * 0.5f);
        case ColliderShape::Kind::Sphere: return Sphere(std::abs(d.radius) * MaxOf(s));
        case ColliderShape::Kind::Capsule: {
            // Clamped first because axis indexes s below. With direction 1, scale (2, 3, 1),
            // radius 0.5 and height 2, the radius becomes 1 and the height 6.
            int axis = std::clamp(d.direction, 0, 2);
            float side = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            return Capsule(std::abs(d.radius) * side, std::abs(d.height) * s[axis], axis);
        }
        case ColliderShape::Kind::Mesh: return Mesh(d.mesh, s, allowConcave && !d.convex, store);
    }
    return Box(s * 0.5f);
}

}  // namespace engine
