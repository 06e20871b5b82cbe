/*
 * Checks the geometry of the built-in primitive meshes directly, with no scene or engine fixture.
 * One test looks up each mesh by name and walks its vertices and triangles for bounds, unit
 * normals and winding. The other pins down which way the two flat meshes face.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/render/primitive_mesh.h"

using namespace engine;

namespace {

// Every built-in mesh: documented bounds, unit normals, and triangles that face outwards
// (the GL backend culls the back of clockwise-front triangles, so a wrong winding makes faces vanish).
TEST(RenderMeshTest, PrimitivesHaveTheirSizesAndOutwardTriangles) {
    struct Case {
        const char* name;
        glm::vec3 min, max;
    };
    // Cylinder and capsule are 2 units high and 1 wide, and the plane is 10 x 10. The flat meshes
    // have equal bounds on their thin axis.
    const Case cases[] = {
        {"Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},   {"Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},     {"Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"Plane", {-5, 0, -5}, {5, 0, 5}},                     {"Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        PrimitiveType type;
        ASSERT_TRUE(PrimitiveMesh::FromName(c.name, type)) << c.name;
        EXPECT_STREQ(PrimitiveMesh::Name(type), c.name);
        const PrimitiveMesh& mesh = PrimitiveMesh::Get(type);
        ASSERT_FALSE(mesh.indices.empty()) << c.name;
        ASSERT_EQ(mesh.positions.size(), mesh.normals.size());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // Starts inside out, beyond the size of these meshes, so the first vertex replaces both
        // bounds.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            lo = glm::min(lo, mesh.positions[i]);
            hi = glm::max(hi, mesh.positions[i]);
            EXPECT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-4f) << c.name;
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(lo[k], c.min[k], 1e-4f) << c.name << " axis " << k;
            EXPECT_NEAR(hi[k], c.max[k], 1e-4f) << c.name << " axis " << k;
        }
        int inward = 0;
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            ASSERT_LT(mesh.indices[t + 2], mesh.positions.size());
            const glm::vec3 &a = mesh.positions[mesh.indices[t]], &b = mesh.positions[mesh.indices[t + 1]], &d = mesh.positions[mesh.indices[t + 2]];
            // For a quad facing -Z, going (-0.5, -0.5), (-0.5, 0.5), (0.5, 0.5) is clockwise from
            // the front, and the cross product is (0, 0, -1), the same way as its normals.
            glm::vec3 face = glm::cross(b - a, d - a);
            glm::vec3 normals = mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] + mesh.normals[mesh.indices[t + 2]];
            // Only the sign matters, so neither vector is normalised. A triangle with no area
            // gives 0 and is counted as well.
            if (glm::dot(face, normals) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0) << c.name << ": triangles wound against their normals";
    }
    PrimitiveType unused;
    EXPECT_FALSE(PrimitiveMesh::FromName("cube", unused)) << "names are exact";
}

// The quad therefore faces a camera that looks along +Z.
TEST(RenderMeshTest, QuadFacesMinusZAndPlaneFacesUp) {
    const PrimitiveMesh& quad = PrimitiveMesh::Get(PrimitiveType::Quad);
    for (const glm::vec3& n : quad.normals) EXPECT_EQ(n, glm::vec3(0, 0, -1));
    const PrimitiveMesh& plane = PrimitiveMesh::Get(PrimitiveType::Plane);
    for (const glm::vec3& n : plane.normals) EXPECT_EQ(n, glm::vec3(0, 1, 0));
}

}  // namespace
