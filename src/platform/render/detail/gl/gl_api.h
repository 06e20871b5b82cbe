/*
 * Lets backend code be written with ordinary gl* names while each call goes through a pointer
 * looked up at run time. The macros at the end rewrite those names into members of the global
 * g_gl, which GlApi::Load fills. Until Load has returned true with a context current, the pointers
 * may be null and a gl* call can crash. The GL header is included ahead of the macros because they
 * would otherwise rewrite the function declarations inside it.
 */
#pragma once
// Private to the GL backend: the GL entry points it calls, resolved through SDL from the context
// that is current, desktop OpenGL 3.3 core or OpenGL ES 3.0 alike (no extension loader: a phone
// has none). Every call of the backend goes through this table; a function the backend starts to
// use is added here.
#if defined(__ANDROID__)
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

namespace engine {

// Chosen from the version string of the context, not from the build platform, so a desktop build
// that is given an ES context gets Es and the ES shader prelude.
enum class GlFlavour { Desktop, Es };

// One pointer for each GL function in use. An entry lives in three places that must agree: the
// field here, a Resolve line in GlApi::Load and a macro below. A field without a Resolve line
// stays null and crashes at its first call, while Load still returns true. The null defaults also
// serve Load, which resets the table by assigning a fresh GlFunctions.
struct GlFunctions {
    // The PFNGL...PROC types come from the GL header and carry the parameters and the calling
    // convention, so calls through the table are type-checked like direct ones.
    PFNGLACTIVETEXTUREPROC ActiveTexture = nullptr;
    PFNGLATTACHSHADERPROC AttachShader = nullptr;
    PFNGLBINDBUFFERPROC BindBuffer = nullptr;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
    PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
    PFNGLBINDTEXTUREPROC BindTexture = nullptr;
    PFNGLBINDVERTEXARRAYPROC BindVertexArray = nullptr;
    PFNGLBLENDFUNCSEPARATEPROC BlendFuncSeparate = nullptr;
    PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer = nullptr;
    PFNGLBUFFERDATAPROC BufferData = nullptr;
    PFNGLBUFFERSUBDATAPROC BufferSubData = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;
    PFNGLCLEARPROC Clear = nullptr;
    PFNGLCLEARCOLORPROC ClearColor = nullptr;
    // The float version is the only depth clear in the table; the glClearDepth macro at the end
    // narrows its argument and lands here too.
    PFNGLCLEARDEPTHFPROC ClearDepthf = nullptr;
    PFNGLCOLORMASKPROC ColorMask = nullptr;
    PFNGLCOMPILESHADERPROC CompileShader = nullptr;
    PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
    PFNGLCREATESHADERPROC CreateShader = nullptr;
    PFNGLCULLFACEPROC CullFace = nullptr;
    PFNGLDELETEBUFFERSPROC DeleteBuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
    PFNGLDELETEPROGRAMPROC DeleteProgram = nullptr;
    PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;
    PFNGLDELETESHADERPROC DeleteShader = nullptr;
    PFNGLDELETETEXTURESPROC DeleteTextures = nullptr;
    PFNGLDELETEVERTEXARRAYSPROC DeleteVertexArrays = nullptr;
    PFNGLDEPTHFUNCPROC DepthFunc = nullptr;
    PFNGLDEPTHMASKPROC DepthMask = nullptr;
    PFNGLDISABLEPROC Disable = nullptr;
    PFNGLDRAWARRAYSPROC DrawArrays = nullptr;
    // Serves both spellings: glDrawBuffers calls it directly, and the glDrawBuffer macro reaches
    // it through GlApi::DrawBuffer with a count of 1.
    PFNGLDRAWBUFFERSPROC DrawBuffers = nullptr;
    PFNGLDRAWELEMENTSPROC DrawElements = nullptr;
    PFNGLENABLEPROC Enable = nullptr;
    PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D = nullptr;
    PFNGLFRONTFACEPROC FrontFace = nullptr;
    PFNGLGENBUFFERSPROC GenBuffers = nullptr;
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
    PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
    PFNGLGENTEXTURESPROC GenTextures = nullptr;
    PFNGLGENVERTEXARRAYSPROC GenVertexArrays = nullptr;
    PFNGLGENERATEMIPMAPPROC GenerateMipmap = nullptr;
    // Used by Load and CheckErrors themselves, so CheckErrors cannot be called before the table is
    // filled.
    PFNGLGETERRORPROC GetError = nullptr;
    PFNGLGETINTEGERVPROC GetIntegerv = nullptr;
    PFNGLGETPROGRAMINFOLOGPROC GetProgramInfoLog = nullptr;
    PFNGLGETPROGRAMIVPROC GetProgramiv = nullptr;
    PFNGLGETSHADERINFOLOGPROC GetShaderInfoLog = nullptr;
    PFNGLGETSHADERIVPROC GetShaderiv = nullptr;
    PFNGLGETSTRINGPROC GetString = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
    PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
    PFNGLPIXELSTOREIPROC PixelStorei = nullptr;
    PFNGLPOLYGONOFFSETPROC PolygonOffset = nullptr;
    PFNGLREADBUFFERPROC ReadBuffer = nullptr;
    PFNGLREADPIXELSPROC ReadPixels = nullptr;
    // There is no entry for plain glRenderbufferStorage; a sample count of 0 in this call gives
    // ordinary single-sampled storage.
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC RenderbufferStorageMultisample = nullptr;
    PFNGLSCISSORPROC Scissor = nullptr;
    PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
    PFNGLTEXIMAGE2DPROC TexImage2D = nullptr;
    PFNGLTEXPARAMETERIPROC TexParameteri = nullptr;
    PFNGLUNIFORM1FPROC Uniform1f = nullptr;
    PFNGLUNIFORM1IPROC Uniform1i = nullptr;
    PFNGLUNIFORM3FVPROC Uniform3fv = nullptr;
    PFNGLUNIFORM4FVPROC Uniform4fv = nullptr;
    PFNGLUNIFORMMATRIX3FVPROC UniformMatrix3fv = nullptr;
    PFNGLUNIFORMMATRIX4FVPROC UniformMatrix4fv = nullptr;
    PFNGLUSEPROGRAMPROC UseProgram = nullptr;
    PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer = nullptr;
    PFNGLVIEWPORTPROC Viewport = nullptr;
};
// Defined in gl_api.cpp and shared by every file that includes this header. Its initial value is
// all null constants, so it is set before any dynamic initialisation runs.
extern GlFunctions g_gl;

// Only static functions over global state: there is no object to create, and nothing here makes a
// context current or releases one.
class GlApi {
public:
    // Call it again after the context is replaced, since the table and the flavour keep describing
    // the old one. Each missing function gets its own error line, and after false the gl* macros
    // must not be used.
    static bool Load();                    // after a context is current; false (one error line) when GL is unusable
    static GlFlavour flavour();            // of the loaded context: "OpenGL ES" in its version, or desktop
    static const char* ShaderPrelude();    // "#version ..." and precisions for this flavour, ahead of every shader
    // The name passed in only labels the log line. Errors stay pending in GL until someone reads
    // them, so the reported one may come from any call since the last check, not just from the
    // named place.
    static bool CheckErrors(const char* where);  // logs and clears pending GL errors; true when there were none
    static void DrawBuffer(GLenum buffer);       // glDrawBuffers with one entry
};

}  // namespace engine

// The backend's calls, through the table.
#define glActiveTexture ::engine::g_gl.ActiveTexture
// The leading :: makes the name resolve from inside any namespace. The macros take no parameters,
// so they replace the bare name wherever it appears, including a local variable or member that
// happens to share it.
#define glAttachShader ::engine::g_gl.AttachShader
#define glBindBuffer ::engine::g_gl.BindBuffer
#define glBindFramebuffer ::engine::g_gl.BindFramebuffer
#define glBindRenderbuffer ::engine::g_gl.BindRenderbuffer
#define glBindTexture ::engine::g_gl.BindTexture
#define glBindVertexArray ::engine::g_gl.BindVertexArray
#define glBlendFuncSeparate ::engine::g_gl.BlendFuncSeparate
#define glBlitFramebuffer ::engine::g_gl.BlitFramebuffer
#define glBufferData ::engine::g_gl.BufferData
#define glBufferSubData ::engine::g_gl.BufferSubData
#define glCheckFramebufferStatus ::engine::g_gl.CheckFramebufferStatus
// The preprocessor replaces whole identifiers, so this one leaves glClearColor and glClearDepthf
// alone.
#define glClear ::engine::g_gl.Clear
#define glClearColor ::engine::g_gl.ClearColor
#define glClearDepthf ::engine::g_gl.ClearDepthf
#define glColorMask ::engine::g_gl.ColorMask
#define glCompileShader ::engine::g_gl.CompileShader
#define glCreateProgram ::engine::g_gl.CreateProgram
#define glCreateShader ::engine::g_gl.CreateShader
#define glCullFace ::engine::g_gl.CullFace
#define glDeleteBuffers ::engine::g_gl.DeleteBuffers
#define glDeleteFramebuffers ::engine::g_gl.DeleteFramebuffers
#define glDeleteProgram ::engine::g_gl.DeleteProgram
#define glDeleteRenderbuffers ::engine::g_gl.DeleteRenderbuffers
#define glDeleteShader ::engine::g_gl.DeleteShader
#define glDeleteTextures ::engine::g_gl.DeleteTextures
#define glDeleteVertexArrays ::engine::g_gl.DeleteVertexArrays
#define glDepthFunc ::engine::g_gl.DepthFunc
#define glDepthMask ::engine::g_gl.DepthMask
#define glDisable ::engine::g_gl.Disable
#define glDrawArrays ::engine::g_gl.DrawArrays
// A different identifier from glDrawBuffer, which has its own macro at the end; this one takes a
// count and an array.
#define glDrawBuffers ::engine::g_gl.DrawBuffers
#define glDrawElements ::engine::g_gl.DrawElements
#define glEnable ::engine::g_gl.Enable
#define glEnableVertexAttribArray ::engine::g_gl.EnableVertexAttribArray
#define glFramebufferRenderbuffer ::engine::g_gl.FramebufferRenderbuffer
#define glFramebufferTexture2D ::engine::g_gl.FramebufferTexture2D
#define glFrontFace ::engine::g_gl.FrontFace
#define glGenBuffers ::engine::g_gl.GenBuffers
#define glGenFramebuffers ::engine::g_gl.GenFramebuffers
#define glGenRenderbuffers ::engine::g_gl.GenRenderbuffers
#define glGenTextures ::engine::g_gl.GenTextures
#define glGenVertexArrays ::engine::g_gl.GenVertexArrays
#define glGenerateMipmap ::engine::g_gl.GenerateMipmap
#define glGetError ::engine::g_gl.GetError
#define glGetIntegerv ::engine::g_gl.GetIntegerv
#define glGetProgramInfoLog ::engine::g_gl.GetProgramInfoLog
#define glGetProgramiv ::engine::g_gl.GetProgramiv
#define glGetShaderInfoLog ::engine::g_gl.GetShaderInfoLog
#define glGetShaderiv ::engine::g_gl.GetShaderiv
#define glGetString ::engine::g_gl.GetString
#define glGetUniformLocation ::engine::g_gl.GetUniformLocation
#define glLinkProgram ::engine::g_gl.LinkProgram
#define glPixelStorei ::engine::g_gl.PixelStorei
#define glPolygonOffset ::engine::g_gl.PolygonOffset
#define glReadBuffer ::engine::g_gl.ReadBuffer
#define glReadPixels ::engine::g_gl.ReadPixels
#define glRenderbufferStorageMultisample ::engine::g_gl.RenderbufferStorageMultisample
#define glScissor ::engine::g_gl.Scissor
#define glShaderSource ::engine::g_gl.ShaderSource
#define glTexImage2D ::engine::g_gl.TexImage2D
#define glTexParameteri ::engine::g_gl.TexParameteri
#define glUniform1f ::engine::g_gl.Uniform1f
#define glUniform1i ::engine::g_gl.Uniform1i
#define glUniform3fv ::engine::g_gl.Uniform3fv
#define glUniform4fv ::engine::g_gl.Uniform4fv
#define glUniformMatrix3fv ::engine::g_gl.UniformMatrix3fv
#define glUniformMatrix4fv ::engine::g_gl.UniformMatrix4fv
#define glUseProgram ::engine::g_gl.UseProgram
#define glVertexAttribPointer ::engine::g_gl.VertexAttribPointer
// A GL function without a macro here bypasses the table. With glcorearb.h that normally shows up
// as a compile error, because the header declares prototypes only when GL_GLEXT_PROTOTYPES is
// defined; the ES header may declare them, and then the call binds directly to the system library.
#define glViewport ::engine::g_gl.Viewport
// Depth clears take a double on desktop 3.3; ES (and desktop 4.1) take a float.
#define glClearDepth(depth) ::engine::g_gl.ClearDepthf(static_cast<GLfloat>(depth))
// One draw buffer: ES 3.0 only has the plural call, which desktop 3.3 has too.
#define glDrawBuffer(buffer) ::engine::GlApi::DrawBuffer(buffer)
