#pragma once
// MeshCollider: the shape of a built-in mesh ("Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad",
// same sizes as the rendered ones). Convex: the mesh's convex hull. Not convex: kept as triangles,
// which only a static collider can be (with a body it falls back to convex, with a warning).
//   { "type": "MeshCollider", "mesh": "Plane", "convex": false }
#include "platform/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    ColliderMesh mesh() const { return m_mesh; }
    void setMesh(ColliderMesh m);
    bool convex() const { return m_convex; }
    void setConvex(bool c);
    ColliderShape shape() const override;
    static void Reflect(TypeBuilder<MeshCollider>& t);

private:
    ColliderMesh m_mesh = ColliderMesh::Cube;
    bool m_convex = false;
};

}  // namespace engine
