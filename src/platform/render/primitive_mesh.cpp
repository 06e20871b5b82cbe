/*
 * Generates the vertices and triangles of the built-in shapes and keeps one shared copy of each.
 * The first Get runs Build for all the types; a Builder appends vertices to the mesh, then indexes
 * them through Triangle, which settles the winding, so shape code need not order its corners. Get,
 * FromName and Name use the enum value as an array index, so the tables here must follow the
 * enum's order.
 */
#include "platform/render/primitive_mesh.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr int kSlices = 32;  // around the Y axis
// Must stay even: SphereProfile splits the capsule at the ring where i * 2 == kStacks, and an odd
// count has no such ring.
constexpr int kStacks = 16;  // pole to pole

// Holds only a reference, so the mesh must outlive it. Indices count from the start of the whole
// mesh, so several parts can be appended in turn.
class Builder {
public:
    explicit Builder(PrimitiveMesh& mesh) : m(mesh) {}
    std::uint32_t Vertex(glm::vec3 p, glm::vec3 n) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        return static_cast<std::uint32_t>(m.positions.size() - 1);
    }
    // Adds triangle a b c, turned so that it faces along `outward`.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward) {
        // The corners must already be in positions. For the cube's +X face the cross product of
        // the order a, b, c points along -X, against outward, so b and c trade places.
        glm::vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::dot(n, outward) < 0) std::swap(b, c);
        m.indices.insert(m.indices.end(), {a, b, c});
    }
    // A flat rectangle with corners centre +- u +- v, facing n.
    void Face(glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec3 n) {
        // Each face gets four vertices of its own, so faces meeting at a cube edge keep their
        // separate normals.
        std::uint32_t a = Vertex(centre - u - v, n), b = Vertex(centre - u + v, n);
        std::uint32_t c = Vertex(centre + u + v, n), d = Vertex(centre + u - v, n);
        Triangle(a, b, c, n);
        Triangle(a, c, d, n);
    }
    // Rings of a surface of revolution around Y: ring i has radius r[i] at height y[i], normals ns[i](angle).
    void Revolve(const std::vector<float>& radius, const std::vector<float>& height, const std::vector<glm::vec2>& normal) {
        std::uint32_t first = static_cast<std::uint32_t>(m.positions.size());
        for (size_t i = 0; i < radius.size(); ++i)
            for (int s = 0; s <= kSlices; ++s) {
                // s includes kSlices, so a ring has 33 vertices and the last repeats the first
                // position. The index a + 1 below therefore never has to wrap.
                float a = glm::two_pi<float>() * static_cast<float>(s) / kSlices;
                glm::vec3 dir(std::sin(a), 0, std::cos(a));
                glm::vec3 n = glm::normalize(dir * normal[i].x + glm::vec3(0, normal[i].y, 0));
                Vertex(dir * radius[i] + glm::vec3(0, height[i], 0), n);
            }
        const std::uint32_t row = kSlices + 1;
        for (std::uint32_t i = 0; i + 1 < radius.size(); ++i)
            for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSlices); ++s) {
                std::uint32_t a = first + i * row + s, b = a + 1, c = a + row, d = c + 1;
                glm::vec3 out = m.normals[a] + m.normals[d];
                // A ring at a pole is a single point, so the triangle with an edge on it would
                // have no area and is left out. The threshold absorbs rounding in cos. A sphere
                // gets 14 * 64 + 2 * 32 = 960 triangles.
                if (radius[i] > 1e-6f || radius[i + 1] > 1e-6f) {
                    if (radius[i] > 1e-6f) Triangle(a, b, d, out);
                    if (radius[i + 1] > 1e-6f) Triangle(a, d, c, out);
                }
            }
    }
    void Cap(float y, float radius, float ny) {
        glm::vec3 n(0, ny, 0);
        // The rim does not reuse the side wall's vertices, because the cap's normals point along Y
        // and the wall's point sideways.
        std::uint32_t centre = Vertex({0, y, 0}, n);
        std::uint32_t first = static_cast<std::uint32_t>(m.positions.size());
        for (int s = 0; s <= kSlices; ++s) {
            float a = glm::two_pi<float>() * static_cast<float>(s) / kSlices;
            Vertex({std::sin(a) * radius, y, std::cos(a) * radius}, n);
        }
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSlices); ++s) Triangle(centre, first + s, first + s + 1, n);
    }

private:
    PrimitiveMesh& m;
};

// Hemisphere-and-band profile: rings from the bottom pole to the top pole of a sphere of radius r,
// with the upper half lifted by `band` (a capsule's straight part).
void SphereProfile(float r, float band, std::vector<float>& radius, std::vector<float>& height, std::vector<glm::vec2>& normal) {
    for (int i = 0; i <= kStacks; ++i) {
        float phi = glm::pi<float>() * static_cast<float>(i) / kStacks - glm::half_pi<float>();  // -90..90 degrees
        float lift = i * 2 >= kStacks ? band * 0.5f : -band * 0.5f;
        // For r 0.5 and band 1 this adds a ring at -0.5 before the regular one at +0.5, and
        // Revolve joins the two as a straight wall. The capsule has 18 rings from -1 to 1; a
        // sphere has 17.
        if (i * 2 == kStacks && band > 0) {  // the straight part: two rings at the equator
            radius.push_back(r);
            height.push_back(-band * 0.5f);
            normal.push_back({1, 0});
        }
        radius.push_back(std::cos(phi) * r);
        height.push_back(std::sin(phi) * r + lift);
        normal.push_back({std::cos(phi), std::sin(phi)});
    }
}

PrimitiveMesh Build(PrimitiveType type) {
    PrimitiveMesh mesh;
    Builder b(mesh);
    switch (type) {
        case PrimitiveType::Cube: {
            const std::array<glm::vec3, 3> axes{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)};
            for (int axis = 0; axis < 3; ++axis)
                for (float sign : {1.0f, -1.0f}) {
                    glm::vec3 n = axes[axis] * sign;
                    b.Face(n * 0.5f, axes[(axis + 1) % 3] * 0.5f, axes[(axis + 2) % 3] * 0.5f, n);
                }
            break;
        }
        case PrimitiveType::Sphere: {
            std::vector<float> r, h;
            std::vector<glm::vec2> n;
            SphereProfile(0.5f, 0.0f, r, h, n);
            b.Revolve(r, h, n);
            break;
        }
        case PrimitiveType::Capsule: {
            std::vector<float> r, h;
            std::vector<glm::vec2> n;
            SphereProfile(0.5f, 1.0f, r, h, n);
            b.Revolve(r, h, n);
            break;
        }
        case PrimitiveType::Cylinder:
            b.Revolve({0.5f, 0.5f}, {-1.0f, 1.0f}, {{1, 0}, {1, 0}});
            b.Cap(1.0f, 0.5f, 1.0f);
            b.Cap(-1.0f, 0.5f, -1.0f);
            break;
        case PrimitiveType::Plane:
            b.Face({0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
            break;
        case PrimitiveType::Quad:
            b.Face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
            break;
    }
    return mesh;
}

constexpr std::array<const char*, PrimitiveMesh::kCount> kNames{"Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad"};

}  // namespace

const PrimitiveMesh& PrimitiveMesh::Get(PrimitiveType type) {
    // A local static is initialised once even with several threads, and the returned references
    // last until program exit.
    static const std::array<PrimitiveMesh, kCount> meshes{Build(PrimitiveType::Cube), Build(PrimitiveType::Sphere),
                                                          Build(PrimitiveType::Cylinder), Build(PrimitiveType::Capsule),
                                                          Build(PrimitiveType::Plane), Build(PrimitiveType::Quad)};
    return meshes[static_cast<int>(type)];
}

// Leaves out unchanged when no name matches.
bool PrimitiveMesh::FromName(std::string_view name, PrimitiveType& out) {
    for (int i = 0; i < kCount; ++i)
        if (name == kNames[i]) {
            out = static_cast<PrimitiveType>(i);
            return true;
        }
    return false;
}

const char* PrimitiveMesh::Name(PrimitiveType type) { return kNames[static_cast<int>(type)]; }

}  // namespace engine
