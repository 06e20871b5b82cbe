/*
 * Uploads each built-in primitive mesh to the GPU at construction and later draws one by type. The
 * constructor fills one entry per type, `Draw` binds that entry's vertex array and issues an
 * indexed draw, and the destructor frees the GL objects. All three need a current GL context.
 */
#include "platform/render/detail/gl/gl_mesh_set.h"

#include <vector>

namespace engine {

GlMeshSet::GlMeshSet() {
    for (int i = 0; i < PrimitiveMesh::kCount; ++i) {
        const PrimitiveMesh& mesh = PrimitiveMesh::Get(static_cast<PrimitiveType>(i));
        std::vector<float> interleaved;
        interleaved.reserve(mesh.positions.size() * 6);
        for (size_t v = 0; v < mesh.positions.size(); ++v) {
            const glm::vec3& p = mesh.positions[v];
            const glm::vec3& n = mesh.normals[v];
            // Six floats per vertex: position at byte 0, normal at byte 12, stride 24. The
            // attribute pointers below depend on this order.
            interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        Entry& e = m_entries[i];
        glGenVertexArrays(1, &e.vao);
        glBindVertexArray(e.vao);
        glGenBuffers(1, &e.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, e.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &e.indices);
        // The vertex array records this binding, so it must be bound first; `Draw` then needs only
        // the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
        e.count = static_cast<GLsizei>(mesh.indices.size());
    }
    // Unbinding keeps later element buffer binds from altering the last mesh's vertex array.
    glBindVertexArray(0);
}

GlMeshSet::~GlMeshSet() {
    for (Entry& e : m_entries) {
        glDeleteBuffers(1, &e.vertices);
        glDeleteBuffers(1, &e.indices);
        glDeleteVertexArrays(1, &e.vao);
    }
}

void GlMeshSet::Draw(PrimitiveType type) const {
    const Entry& e = m_entries[static_cast<int>(type)];
    glBindVertexArray(e.vao);
    glDrawElements(GL_TRIANGLES, e.count, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine
