#pragma once
// Private to the GL backend: the built-in meshes uploaded once (one vertex array each).
#include <array>

#include "platform/render/detail/gl/gl_api.h"
#include "platform/render/primitive_mesh.h"

namespace engine {

class GlMeshSet {
public:
    GlMeshSet();
    ~GlMeshSet();
    GlMeshSet(const GlMeshSet&) = delete;
    GlMeshSet& operator=(const GlMeshSet&) = delete;

    void Draw(PrimitiveType type) const;  // binds and draws its triangles

private:
    struct Entry {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei count = 0;
    };
    std::array<Entry, PrimitiveMesh::kCount> m_entries;
};

}  // namespace engine
