#pragma once
// Private to the GL backend: vertices rebuilt every frame (lines, UI), position + uv + colour.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/detail/gl/gl_api.h"

namespace engine {

struct GlVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

class GlVertexStream {
public:
    GlVertexStream();
    ~GlVertexStream();
    GlVertexStream(const GlVertexStream&) = delete;
    GlVertexStream& operator=(const GlVertexStream&) = delete;

    void Draw(const std::vector<GlVertex>& triangles);  // uploads and draws them as triangles

private:
    GLuint m_vao = 0, m_buffer = 0;
    size_t m_capacity = 0;
};

}  // namespace engine
