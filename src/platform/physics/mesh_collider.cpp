/*
 * Stores which built-in mesh a collider uses and whether it is convex, and hands both on as a
 * ColliderShape description.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/content/type_registry.h"

namespace engine {

ENGINE_REGISTER_TYPE(MeshCollider, "MeshCollider");

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    RegisterEnumNames(typeid(ColliderMesh), {{"Cube", 0}, {"Sphere", 1}, {"Cylinder", 2}, {"Capsule", 3}, {"Plane", 4}, {"Quad", 5}});
    t.Base<Collider>().Field("mesh", &MeshCollider::m_mesh).Field("convex", &MeshCollider::m_convex);
}

void MeshCollider::setMesh(ColliderMesh m) {
    m_mesh = m;
    // Called after the store, so a rebuild that reads shape() gets the new value.
    ShapeChanged();
}

void MeshCollider::setConvex(bool c) {
    m_convex = c;
    ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape d;
    d.kind = ColliderShape::Kind::Mesh;
    d.mesh = m_mesh;
    d.convex = m_convex;
    return d;
}

}  // namespace engine
