/*
 * Owns one GL program object, from a successful `Build` until destruction, and remembers uniform
 * locations by name so that repeated `Set` calls skip the driver query.
 */
#pragma once
// Private to the GL backend: a linked shader program and its uniform locations.
#include <string>
#include <unordered_map>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/detail/gl/gl_api.h"

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    // A copy would hold the same id, and both destructors would delete it.
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);  // false: one error line
    void Use() const { glUseProgram(m_id); }
    GLint Location(const char* uniform);
    void Set(const char* uniform, const glm::mat4& m);
    void Set(const char* uniform, const glm::mat3& m);
    void Set(const char* uniform, const glm::vec4& v);
    void Set(const char* uniform, const glm::vec3& v);
    void Set(const char* uniform, int i);
    void Set(const char* uniform, float f);

private:
    // Zero means no linked program, as before `Build` or after a failed link.
    GLuint m_id = 0;
    std::unordered_map<std::string, GLint> m_locations;
};

}  // namespace engine
