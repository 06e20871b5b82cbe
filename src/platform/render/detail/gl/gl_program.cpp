/*
 * Turns a pair of GLSL sources into a linked program and feeds its uniforms. `Build` compiles both
 * stages through `Compile`, links them and keeps the program id only on success. The `Set`
 * overloads find their target through the cache in `Location` and write to the program in use, so
 * `Use` must come first.
 */
#include "platform/render/detail/gl/gl_program.h"

#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/runtime/log.h"

namespace engine {
namespace {

GLuint Compile(const char* name, GLenum kind, const char* source) {
    // The sources are written for desktop 3.30; their first line gives way to the context's prelude.
    std::string text = source;
    // With "#version 330 core\n" the newline is at index 17, so 18 characters go. A source that is
    // only a version line becomes empty.
    if (text.rfind("#version", 0) == 0) text.erase(0, text.find('\n') == std::string::npos ? text.size() : text.find('\n') + 1);
    text.insert(0, GlApi::ShaderPrelude());
    const char* full = text.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &full, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        std::string text(log);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // Inner line breaks become spaces so that the whole compiler message stays on one log
        // line.
        for (char& c : text)
            if (c == '\n') c = ' ';
        Log::Error("Render: shader {} does not compile: {}", name, text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (m_id) glDeleteProgram(m_id);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this check, so errors in both are logged in one run; the
    // stage that did compile is freed here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    m_id = glCreateProgram();
    glAttachShader(m_id, vs);
    glAttachShader(m_id, fs);
    glLinkProgram(m_id);
    // Attached shaders are only marked for deletion and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(m_id, sizeof(log) - 1, nullptr, log);
        Log::Error("Render: shader {} does not link: {}", name, log);
        glDeleteProgram(m_id);
        // Zero keeps the destructor from deleting the program a second time.
        m_id = 0;
        return false;
    }
    return true;
}

GLint GlProgram::Location(const char* uniform) {
    auto it = m_locations.find(uniform);
    if (it != m_locations.end()) return it->second;
    GLint loc = glGetUniformLocation(m_id, uniform);
    // A name the program lacks is cached as -1, which the glUniform calls silently ignore.
    m_locations.emplace(uniform, loc);
    return loc;
}

void GlProgram::Set(const char* u, const glm::mat4& m) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m)); }
void GlProgram::Set(const char* u, const glm::mat3& m) { glUniformMatrix3fv(Location(u), 1, GL_FALSE, glm::value_ptr(m)); }
void GlProgram::Set(const char* u, const glm::vec4& v) { glUniform4fv(Location(u), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* u, const glm::vec3& v) { glUniform3fv(Location(u), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* u, int i) { glUniform1i(Location(u), i); }
void GlProgram::Set(const char* u, float f) { glUniform1f(Location(u), f); }

}  // namespace engine
