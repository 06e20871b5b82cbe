#include "platform/render/gl/gl_api.h"

#include "platform/runtime/log.h"

namespace engine {

bool GlApi::Load() {
    glewExperimental = GL_TRUE;
    GLenum result = glewInit();
    // GLEW is built for GLX: on an EGL or offscreen context it reports "no GLX display" although the
    // entry points it resolved work. Only the version check below decides.
    if (result != GLEW_OK && result != GLEW_ERROR_NO_GLX_DISPLAY) {
        Log::Error("Render: GLEW could not load OpenGL ({})", reinterpret_cast<const char*>(glewGetErrorString(result)));
        return false;
    }
    glGetError();  // glewInit can leave GL_INVALID_ENUM behind on core contexts
    if (!glCreateShader || !glGenVertexArrays || !glBindVertexArray) {
        Log::Error("Render: the OpenGL context lacks 3.3 functions");
        return false;
    }
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 3 || (major == 3 && minor < 3)) {
        Log::Error("Render: OpenGL {}.{} found, 3.3 needed", major, minor);
        return false;
    }
    return true;
}

// GL can hold more than one error flag, so the loop reads until none is left; otherwise a leftover
// would be blamed on the next caller. Only the first is logged: with two pending there is one
// line, and the result is false. The code is printed in hex to match the GL headers, so 1282 shows
// as 0x502, GL_INVALID_OPERATION.
bool GlApi::CheckErrors(const char* where) {
    bool clean = true;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        if (clean) Log::Error("Render: GL error 0x{:x} in {}", e, where);
        clean = false;
    }
    return clean;
}

}  // namespace engine
