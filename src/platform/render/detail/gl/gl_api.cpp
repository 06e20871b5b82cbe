/*
 * Fills the global table of GL function pointers from the current context and checks that the
 * context is recent enough. Load must succeed before anything else calls GL, because even the
 * glGetString, glGetIntegerv and glGetError calls below are macros that go through the table. Load
 * also records whether the context is desktop GL or ES, and ShaderPrelude later picks its text
 * from that. The table and the flavour are plain globals, so they describe one context at a time,
 * the one current at the last Load.
 */
#include "platform/render/detail/gl/gl_api.h"

#include <SDL.h>

#include <cstring>

#include "platform/runtime/log.h"

namespace engine {

GlFunctions g_gl;

namespace {

// Desktop until Load has read a version string, so ShaderPrelude called before that returns the
// desktop text.
GlFlavour g_flavour = GlFlavour::Desktop;

// F is deduced from the table field, so the cast fits whatever field is passed. Nothing checks
// that the name belongs to that field: a mismatched pair compiles and calls the wrong function.
template <class F> bool Resolve(const char* name, F& slot) {
    slot = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    if (!slot) Log::Error("Render: the OpenGL context has no {}", name);
    return slot != nullptr;
}

}  // namespace

bool GlApi::Load() {
    // Clears pointers left by an earlier Load, since addresses obtained for one context need not
    // be valid in another.
    g_gl = GlFunctions{};
    bool ok = true;
    // Resolve stands to the left of && so that it runs even after a failure. With "ok &&
    // Resolve(...)" the first missing function would stop the lookups, and the log would name only
    // that one.
    ok = Resolve("glActiveTexture", g_gl.ActiveTexture) && ok;
    ok = Resolve("glAttachShader", g_gl.AttachShader) && ok;
    ok = Resolve("glBindBuffer", g_gl.BindBuffer) && ok;
    ok = Resolve("glBindFramebuffer", g_gl.BindFramebuffer) && ok;
    ok = Resolve("glBindRenderbuffer", g_gl.BindRenderbuffer) && ok;
    ok = Resolve("glBindTexture", g_gl.BindTexture) && ok;
    ok = Resolve("glBindVertexArray", g_gl.BindVertexArray) && ok;
    ok = Resolve("glBlendFuncSeparate", g_gl.BlendFuncSeparate) && ok;
    ok = Resolve("glBlitFramebuffer", g_gl.BlitFramebuffer) && ok;
    ok = Resolve("glBufferData", g_gl.BufferData) && ok;
    ok = Resolve("glBufferSubData", g_gl.BufferSubData) && ok;
    ok = Resolve("glCheckFramebufferStatus", g_gl.CheckFramebufferStatus) && ok;
    ok = Resolve("glClear", g_gl.Clear) && ok;
    ok = Resolve("glClearColor", g_gl.ClearColor) && ok;
    ok = Resolve("glClearDepthf", g_gl.ClearDepthf) && ok;
    ok = Resolve("glColorMask", g_gl.ColorMask) && ok;
    ok = Resolve("glCompileShader", g_gl.CompileShader) && ok;
    ok = Resolve("glCreateProgram", g_gl.CreateProgram) && ok;
    ok = Resolve("glCreateShader", g_gl.CreateShader) && ok;
    ok = Resolve("glCullFace", g_gl.CullFace) && ok;
    ok = Resolve("glDeleteBuffers", g_gl.DeleteBuffers) && ok;
    ok = Resolve("glDeleteFramebuffers", g_gl.DeleteFramebuffers) && ok;
    ok = Resolve("glDeleteProgram", g_gl.DeleteProgram) && ok;
    ok = Resolve("glDeleteRenderbuffers", g_gl.DeleteRenderbuffers) && ok;
    ok = Resolve("glDeleteShader", g_gl.DeleteShader) && ok;
    ok = Resolve("glDeleteTextures", g_gl.DeleteTextures) && ok;
    ok = Resolve("glDeleteVertexArrays", g_gl.DeleteVertexArrays) && ok;
    ok = Resolve("glDepthFunc", g_gl.DepthFunc) && ok;
    ok = Resolve("glDepthMask", g_gl.DepthMask) && ok;
    ok = Resolve("glDisable", g_gl.Disable) && ok;
    ok = Resolve("glDrawArrays", g_gl.DrawArrays) && ok;
    ok = Resolve("glDrawBuffers", g_gl.DrawBuffers) && ok;
    ok = Resolve("glDrawElements", g_gl.DrawElements) && ok;
    ok = Resolve("glEnable", g_gl.Enable) && ok;
    ok = Resolve("glEnableVertexAttribArray", g_gl.EnableVertexAttribArray) && ok;
    ok = Resolve("glFramebufferRenderbuffer", g_gl.FramebufferRenderbuffer) && ok;
    ok = Resolve("glFramebufferTexture2D", g_gl.FramebufferTexture2D) && ok;
    ok = Resolve("glFrontFace", g_gl.FrontFace) && ok;
    ok = Resolve("glGenBuffers", g_gl.GenBuffers) && ok;
    ok = Resolve("glGenFramebuffers", g_gl.GenFramebuffers) && ok;
    ok = Resolve("glGenRenderbuffers", g_gl.GenRenderbuffers) && ok;
    ok = Resolve("glGenTextures", g_gl.GenTextures) && ok;
    ok = Resolve("glGenVertexArrays", g_gl.GenVertexArrays) && ok;
    ok = Resolve("glGenerateMipmap", g_gl.GenerateMipmap) && ok;
    ok = Resolve("glGetError", g_gl.GetError) && ok;
    ok = Resolve("glGetIntegerv", g_gl.GetIntegerv) && ok;
    ok = Resolve("glGetProgramInfoLog", g_gl.GetProgramInfoLog) && ok;
    ok = Resolve("glGetProgramiv", g_gl.GetProgramiv) && ok;
    ok = Resolve("glGetShaderInfoLog", g_gl.GetShaderInfoLog) && ok;
    ok = Resolve("glGetShaderiv", g_gl.GetShaderiv) && ok;
    ok = Resolve("glGetString", g_gl.GetString) && ok;
    ok = Resolve("glGetUniformLocation", g_gl.GetUniformLocation) && ok;
    ok = Resolve("glLinkProgram", g_gl.LinkProgram) && ok;
    ok = Resolve("glPixelStorei", g_gl.PixelStorei) && ok;
    ok = Resolve("glPolygonOffset", g_gl.PolygonOffset) && ok;
    ok = Resolve("glReadBuffer", g_gl.ReadBuffer) && ok;
    ok = Resolve("glReadPixels", g_gl.ReadPixels) && ok;
    ok = Resolve("glRenderbufferStorageMultisample", g_gl.RenderbufferStorageMultisample) && ok;
    ok = Resolve("glScissor", g_gl.Scissor) && ok;
    ok = Resolve("glShaderSource", g_gl.ShaderSource) && ok;
    ok = Resolve("glTexImage2D", g_gl.TexImage2D) && ok;
    ok = Resolve("glTexParameteri", g_gl.TexParameteri) && ok;
    ok = Resolve("glUniform1f", g_gl.Uniform1f) && ok;
    ok = Resolve("glUniform1i", g_gl.Uniform1i) && ok;
    ok = Resolve("glUniform3fv", g_gl.Uniform3fv) && ok;
    ok = Resolve("glUniform4fv", g_gl.Uniform4fv) && ok;
    ok = Resolve("glUniformMatrix3fv", g_gl.UniformMatrix3fv) && ok;
    ok = Resolve("glUniformMatrix4fv", g_gl.UniformMatrix4fv) && ok;
    ok = Resolve("glUseProgram", g_gl.UseProgram) && ok;
    ok = Resolve("glVertexAttribPointer", g_gl.VertexAttribPointer) && ok;
    ok = Resolve("glViewport", g_gl.Viewport) && ok;
    // Must come before the first GL call below, which would otherwise go through a null pointer.
    // After this return the table may be partly filled and the flavour is still the previous one.
    if (!ok) return false;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Compares the 9 characters of "OpenGL ES": "OpenGL ES 3.2 ..." matches, while a desktop
    // string starts with its number, as in "4.6.0 ...". A null version counts as desktop.
    g_flavour = version && std::strncmp(version, "OpenGL ES", 9) == 0 ? GlFlavour::Es : GlFlavour::Desktop;
    // The zeros matter: a context older than 3.0 does not know these queries, raises an error and
    // leaves the variables untouched, so it fails the check below.
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Desktop 3.2 fails (major 3, minor 2), 3.3 passes, and 4.0 passes on its major number alone.
    // Any ES from 3.0 up passes.
    const bool enough = g_flavour == GlFlavour::Es ? major >= 3 : (major > 3 || (major == 3 && minor >= 3));
    if (!enough) {
        Log::Error("Render: {} found, OpenGL 3.3 or OpenGL ES 3.0 needed", version ? version : "no OpenGL version");
        return false;
    }
    glGetError();  // a fresh context can hold an error from its creation
    return true;
}

GlFlavour GlApi::flavour() { return g_flavour; }

// The address of the parameter is enough, because GL reads the one-entry array during the call.
// For a framebuffer object on ES, that first entry has to be GL_COLOR_ATTACHMENT0 or GL_NONE.
void GlApi::DrawBuffer(GLenum buffer) { g_gl.DrawBuffers(1, &buffer); }

// GLSL wants #version before anything but comments and white space, so this text goes first in the
// source. Each line ends in a newline, so the shader body can follow directly.
const char* GlApi::ShaderPrelude() {
    // ES has no default float precision in fragment shaders; highp is what the desktop computes with.
    return g_flavour == GlFlavour::Es ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
                                      : "#version 330 core\n";
}

bool GlApi::CheckErrors(const char* where) {
    bool clean = true;
    // Loops because GL can hold more than one error flag and glGetError returns and clears one at
    // a time. Only the first is logged; the rest are dropped so that they are not blamed on a
    // later caller.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        if (clean) Log::Error("Render: GL error 0x{:x} in {}", e, where);
        clean = false;
    }
    return clean;
}

}  // namespace engine
