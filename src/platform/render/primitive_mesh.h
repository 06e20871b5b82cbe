#pragma once
// The built-in meshes, generated in code. Sizes: Cube 1 x 1 x 1; Sphere diameter 1; Cylinder and Capsule
// diameter 1, height 2 along Y; Plane 10 x 10 in XZ facing +Y; Quad 1 x 1 in XY facing -Z.
// Triangles wind clockwise seen from their front (cross(b - a, c - a) is the outward normal).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Plane, Quad };

class PrimitiveMesh {
public:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;    // one per position
    std::vector<std::uint32_t> indices;  // triangles

    static const PrimitiveMesh& Get(PrimitiveType type);                  // built once, shared
    static bool FromName(std::string_view name, PrimitiveType& out);      // "Cube", "Sphere", ... (exact names)
    static const char* Name(PrimitiveType type);
    static constexpr int kCount = 6;
};

}  // namespace engine
