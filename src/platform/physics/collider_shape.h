#pragma once
// ColliderShape: what a collider describes in its own (unscaled) space; the physics world builds
// the simulated shape from it and the transform's lossy scale.
#include <glm/vec3.hpp>

namespace engine {

enum class ColliderMesh { Cube, Sphere, Cylinder, Capsule, Plane, Quad };  // the built-in meshes

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};       // box: full size
    float radius = 0.5f;        // sphere, capsule
    float height = 2.0f;        // capsule: end to end, caps included
    int direction = 1;          // capsule axis: 0 X, 1 Y, 2 Z
    ColliderMesh mesh = ColliderMesh::Cube;
    bool convex = true;         // mesh: false keeps flat meshes as triangles (static colliders only)
};

}  // namespace engine
