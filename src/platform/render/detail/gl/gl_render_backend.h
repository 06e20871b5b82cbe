#pragma once
// Private to the render folder: the OpenGL 3.3 core backend. Draws each camera's view into its
// viewport rect (the rest of the screen stays black; a Skybox clear is a vertical gradient), with
// multisampling when asked (an off-screen multisampled target resolved into the window), meshes lit
// by one directional light plus ambient and shadowed by its depth map, line strips facing the camera, then the canvases on top (sprites as textures, tinted by
// the vertex colour), into the window's back buffer.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/detail/gl/gl_mesh_set.h"
#include "platform/render/detail/gl/gl_program.h"
#include "platform/render/detail/gl/gl_text_cache.h"
#include "platform/render/detail/gl/gl_vertex_stream.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_surface.h"

namespace engine {

class GlRenderBackend final : public RenderBackend {
public:
    static std::unique_ptr<GlRenderBackend> Create(RenderSurface& surface);  // null (one error line) when GL is unusable
    ~GlRenderBackend() override;

    bool draws() const override { return true; }
    void Draw(const DrawList& frame) override;
    bool Capture(FrameCapture& out) override;
    const char* name() const override { return "gl"; }
    bool glEs() const override;

private:
    explicit GlRenderBackend(RenderSurface& surface) : m_surface(surface) {}
    bool Init();
    void DrawView(const DrawList& frame, const DrawList::View& view, glm::vec2 scale);
    void DrawSky(const DrawList::View& view);
    glm::mat4 DrawShadowMap(const DrawList& frame, const DrawList::View& view);  // the light's matrix (clip space)
    bool EnsureShadowMap(int size);
    bool EnsureMultisampled(glm::ivec2 size, int samples);  // false: draw straight into the window
    void DrawLines(const DrawList& frame, const DrawList::View& view);
    void DrawParticles(const DrawList& frame, const DrawList::View& view);
    // Blended, untextured triangles in the view; behindSolids: depth-tested without writing depth.
    void DrawBlendedFlat(const std::vector<GlVertex>& triangles, const DrawList::View& view, bool behindSolids);
    void DrawUi(const DrawList& frame, glm::vec2 scale);
    void DrawText(const DrawList::Text& text, float scale, std::vector<GlVertex>& pending);
    void Flush(std::vector<GlVertex>& pending);           // draws the pending UI triangles with m_pendingTexture
    GLuint SpriteTexture(const Sprite& sprite);           // uploaded on first use, kept

    RenderSurface& m_surface;
    GlProgram m_lit[3], m_flat;  // lit: one per shadow mode (none, hard, soft)
    std::unique_ptr<GlMeshSet> m_meshes;
    std::unique_ptr<GlVertexStream> m_stream;
    std::unique_ptr<GlTextCache> m_text;
    GLuint m_white = 0;  // 1 x 1 white texture for untextured vertices
    GLuint m_pendingTexture = 0;  // texture of the pending UI triangles
    GlProgram m_depth;
    GLuint m_shadowFbo = 0, m_shadowMap = 0;
    int m_shadowSize = 0;
    GLuint m_msaaFbo = 0, m_msaaColor = 0, m_msaaDepth = 0;
    glm::ivec2 m_msaaSize{0};
    int m_msaaSamples = 0;
    bool m_msaaRefused = false;   // the driver would not make the target: no multisampling from then on
    GLuint m_target = 0;          // framebuffer the views draw into
    std::unordered_map<unsigned, GLuint> m_spriteTextures;  // by Sprite::id
    glm::ivec2 m_drawable{0};
    bool m_reportedError = false;
};

}  // namespace engine
