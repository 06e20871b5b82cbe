#include "platform/render/detail/gl/gl_render_backend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/detail/gl/gl_shaders.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {

// Viewport rect in logical pixels -> framebuffer pixels (x, y, w, h), edges rounded to whole pixels.
glm::ivec4 ToFramebuffer(const Rect& r, glm::vec2 scale) {
    int x0 = static_cast<int>(std::lround(r.x * scale.x)), y0 = static_cast<int>(std::lround(r.y * scale.y));
    int x1 = static_cast<int>(std::lround(r.xMax() * scale.x)), y1 = static_cast<int>(std::lround(r.yMax() * scale.y));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// The view draws a sky: with the solid meshes it sets every sample of its rect, so its colour needs no clear.
bool DrawsSky(const DrawList::View& view) { return view.clear == CameraClearFlags::Skybox && view.skyTop != view.background; }

bool InMask(int layer, int mask) { return layer < 0 || layer > 31 || (mask & (1 << layer)) != 0; }

void Quad(std::vector<GlVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 ca, glm::vec4 cb) {
    // a-b at one end (colour ca), d-c at the other (colour cb)
    out.push_back({a, {0, 0}, ca});
    out.push_back({d, {0, 0}, cb});
    out.push_back({c, {0, 0}, cb});
    out.push_back({a, {0, 0}, ca});
    out.push_back({c, {0, 0}, cb});
    out.push_back({b, {0, 0}, ca});
}

}  // namespace

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(RenderSurface& surface) {
    surface.MakeCurrent();
    if (!GlApi::Load()) return nullptr;
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend(surface));
    if (!backend->Init()) return nullptr;
    return backend;
}

bool GlRenderBackend::Init() {
    using gl_shaders::WithVersion;
    for (int mode = 0; mode < 3; ++mode) {
        const std::string fragment = WithVersion(gl_shaders::kLitFragment, "#define SHADOWS " + std::to_string(mode) + "\n");
        if (!m_lit[mode].Build("lit", WithVersion(gl_shaders::kLitVertex).c_str(), fragment.c_str())) return false;
    }
    if (!m_flat.Build("flat", WithVersion(gl_shaders::kFlatVertex).c_str(), WithVersion(gl_shaders::kFlatFragment).c_str())) return false;
    if (!m_depth.Build("depth", WithVersion(gl_shaders::kDepthVertex).c_str(), WithVersion(gl_shaders::kDepthFragment).c_str())) return false;
    if (!EnsureShadowMap(1)) return false;  // the lit shader's shadow sampler always has a depth texture
    m_meshes = std::make_unique<GlMeshSet>();
    m_stream = std::make_unique<GlVertexStream>();
    m_text = std::make_unique<GlTextCache>();
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return GlApi::CheckErrors("set-up");
}

GlRenderBackend::~GlRenderBackend() {
    m_surface.MakeCurrent();
    m_text.reset();
    m_stream.reset();
    m_meshes.reset();
    if (m_white) glDeleteTextures(1, &m_white);
    for (auto& [id, texture] : m_spriteTextures) glDeleteTextures(1, &texture);
    if (m_shadowFbo) glDeleteFramebuffers(1, &m_shadowFbo);
    if (m_shadowMap) glDeleteTextures(1, &m_shadowMap);
    if (m_msaaFbo) glDeleteFramebuffers(1, &m_msaaFbo);
    if (m_msaaColor) glDeleteRenderbuffers(1, &m_msaaColor);
    if (m_msaaDepth) glDeleteRenderbuffers(1, &m_msaaDepth);
}

bool GlRenderBackend::EnsureShadowMap(int size) {
    if (size == m_shadowSize && m_shadowFbo) return true;
    if (!m_shadowMap) glGenTextures(1, &m_shadowMap);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_shadowMap);
    // Float depth: a software rasteriser reads it as it is, where 24-bit depth must be unpacked at each
    // of the soft filter's texel reads (OpenGL ES 3.0 takes 32-bit float depth as GL_FLOAT).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    // Linear filtering of a comparing sampler blends four comparisons: softer edges for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0);
    if (!m_shadowFbo) glGenFramebuffers(1, &m_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowMap, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, m_target);
    if (!complete) {
        Log::Error("Render: the shadow depth map ({} texels) cannot be drawn into", size);
        return false;
    }
    m_shadowSize = size;
    return true;
}

bool GlRenderBackend::EnsureMultisampled(glm::ivec2 size, int samples) {
    if (samples <= 0 || m_msaaRefused) return false;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::min(samples, static_cast<int>(most));
    if (samples <= 1) return false;
    if (m_msaaFbo && size == m_msaaSize && samples == m_msaaSamples) return true;
    if (!m_msaaFbo) glGenFramebuffers(1, &m_msaaFbo);
    if (!m_msaaColor) glGenRenderbuffers(1, &m_msaaColor);
    if (!m_msaaDepth) glGenRenderbuffers(1, &m_msaaDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_msaaColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, m_msaaDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, m_msaaFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_msaaColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_msaaDepth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Warning("Render: no {}-sample target of {} x {}; drawing without multisampling", samples, size.x, size.y);
        m_msaaRefused = true;
        return false;
    }
    m_msaaSize = size;
    m_msaaSamples = samples;
    return true;
}

GLuint GlRenderBackend::SpriteTexture(const Sprite& sprite) {
    if (auto it = m_spriteTextures.find(sprite.id); it != m_spriteTextures.end()) return it->second;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite.width, sprite.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, sprite.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);  // icons are drawn well below their image size on small windows
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_spriteTextures.emplace(sprite.id, texture);
    return texture;
}

void GlRenderBackend::Draw(const DrawList& frame) {
    m_drawable = m_surface.drawableSize();
    if (m_drawable.x <= 0 || m_drawable.y <= 0 || frame.screen.x <= 0 || frame.screen.y <= 0) return;
    glm::vec2 scale(static_cast<float>(m_drawable.x) / frame.screen.x, static_cast<float>(m_drawable.y) / frame.screen.y);

    // The 3D views go into the multisampled target when there is one, which is then resolved into
    // the window; the UI is drawn into the window after that (its edges are already smooth).
    const bool multisampled = !frame.views.empty() && EnsureMultisampled(m_drawable, frame.antiAliasing);
    m_target = multisampled ? m_msaaFbo : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, m_target);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, m_drawable.x, m_drawable.y);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);  // outside every camera's rect: black bands
    glClearDepth(1.0);
    // Not when the first view covers the whole target with a sky: it sets every sample itself.
    const glm::ivec4 first = frame.views.empty() ? glm::ivec4(0) : ToFramebuffer(frame.views.front().pixelRect, scale);
    const bool covered = !frame.views.empty() && DrawsSky(frame.views.front()) && first.x <= 0 && first.y <= 0 &&
                         first.x + first.z >= m_drawable.x && first.y + first.w >= m_drawable.y;
    if (!covered) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const DrawList::View& view : frame.views) DrawView(frame, view, scale);
    if (multisampled) {
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, m_drawable.x, m_drawable.y, 0, 0, m_drawable.x, m_drawable.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m_target = 0;
    }
    DrawUi(frame, scale);
    m_text->EndFrame();
    if (!GlApi::CheckErrors("frame") && !m_reportedError) m_reportedError = true;
    m_surface.FrameDrawn();
}

void GlRenderBackend::DrawView(const DrawList& frame, const DrawList::View& view, glm::vec2 scale) {
    glm::ivec4 vp = ToFramebuffer(view.pixelRect, scale);
    if (vp.z <= 0 || vp.w <= 0) return;
    const bool shadows = frame.hasLight && frame.shadows != 0 && EnsureShadowMap(frame.shadowResolution);
    const glm::mat4 lightMatrix = shadows ? DrawShadowMap(frame, view) : glm::mat4(1.0f);
    glBindFramebuffer(GL_FRAMEBUFFER, m_target);
    glViewport(vp.x, vp.y, vp.z, vp.w);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    if (view.clear == CameraClearFlags::Skybox || view.clear == CameraClearFlags::SolidColor) {
        glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
        glClear(DrawsSky(view) ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (view.clear == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    GlProgram& lit = m_lit[!shadows ? 0 : frame.shadows == 1 ? 1 : 2];
    lit.Use();
    lit.Set("uLightDirection", frame.hasLight ? glm::normalize(frame.lightDirection) : glm::vec3(0, 0, 1));
    lit.Set("uLightColor", frame.hasLight ? frame.lightColor : glm::vec3(0));
    lit.Set("uAmbient", frame.ambient);
    lit.Set("uShadowStrength", frame.shadowStrength);
    lit.Set("uShadowTexel", 1.0f / static_cast<float>(std::max(m_shadowSize, 1)));
    lit.Set("uShadowRounds", 3);
    lit.Set("uLightMatrix", lightMatrix);
    lit.Set("uShadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_shadowMap);
    glActiveTexture(GL_TEXTURE0);
    const glm::mat4 viewProjection = view.projection * view.view;
    // The sky goes in after the solid meshes, only where they left the cleared depth: the same
    // pixels as drawn first and covered, without shading the covered ones.
    bool skyPending = DrawsSky(view);
    bool blending = false;
    for (const DrawList::Mesh& m : frame.meshes) {
        if (!InMask(m.layer, view.cullingMask)) continue;
        if (m.color.a < 0.999f && !blending) {  // blended meshes come last
            if (skyPending) {
                DrawSky(view);
                skyPending = false;
                lit.Use();
                glEnable(GL_CULL_FACE);
            }
            blending = true;
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        glm::mat3 linear(m.model);
        // Primitive triangles wind clockwise seen from the front; a mirroring scale turns them round.
        glFrontFace(glm::determinant(linear) < 0 ? GL_CCW : GL_CW);
        lit.Set("uMvp", viewProjection * m.model);
        lit.Set("uModel", m.model);
        lit.Set("uNormalMatrix", glm::inverseTranspose(linear));
        lit.Set("uColor", m.color);
        lit.Set("uEmission", m.emission);
        lit.Set("uUnlit", m.unlit ? 1 : 0);
        m_meshes->Draw(m.type);
    }
    glFrontFace(GL_CW);
    if (skyPending) DrawSky(view);
    glDepthMask(GL_TRUE);
    DrawLines(frame, view);
    DrawParticles(frame, view);
    glDisable(GL_SCISSOR_TEST);
}

// A vertical gradient over the view: the background colour at the bottom, the sky top at the top;
// on the far plane, so it fills only what nothing solid covers. Leaves depth testing on (LESS) and
// depth writes off.
void GlRenderBackend::DrawSky(const DrawList::View& view) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    m_flat.Use();
    m_flat.Set("uMatrix", glm::mat4(1.0f));
    m_flat.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_white);
    const glm::vec4 bottom(glm::vec3(view.background), 1.0f), top(glm::vec3(view.skyTop), 1.0f);
    std::vector<GlVertex> quad;
    Quad(quad, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}, bottom, top);
    m_stream->Draw(quad);
    glDepthFunc(GL_LESS);
}

// The light's depth map over the part of the view within the shadow distance: an orthographic box
// round the bounding sphere of that part of the view's frustum, snapped to whole texels so the
// shadows stay still while the camera moves.
glm::mat4 GlRenderBackend::DrawShadowMap(const DrawList& frame, const DrawList::View& view) {
    const glm::mat4 inverse = glm::inverse(view.projection * view.view);
    glm::vec3 nearCorner[4], farCorner[4];
    for (int i = 0; i < 4; ++i) {
        const float x = (i & 1) ? 1.0f : -1.0f, y = (i & 2) ? 1.0f : -1.0f;
        glm::vec4 n = inverse * glm::vec4(x, y, -1.0f, 1.0f), f = inverse * glm::vec4(x, y, 1.0f, 1.0f);
        nearCorner[i] = glm::vec3(n) / n.w;
        farCorner[i] = glm::vec3(f) / f.w;
    }
    const glm::vec3 eye = view.position;
    const glm::vec3 centreFar = (farCorner[0] + farCorner[1] + farCorner[2] + farCorner[3]) * 0.25f;
    const glm::vec3 forward = glm::normalize(centreFar - eye);
    glm::vec3 points[8];
    for (int i = 0; i < 4; ++i) {
        const float dn = glm::dot(nearCorner[i] - eye, forward), df = glm::dot(farCorner[i] - eye, forward);
        const float t = df > dn ? std::clamp((frame.shadowDistance - dn) / (df - dn), 0.0f, 1.0f) : 1.0f;
        points[i] = nearCorner[i];
        points[4 + i] = nearCorner[i] + (farCorner[i] - nearCorner[i]) * t;
    }
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : points) centre += p / 8.0f;
    float radius = 0.0f;
    for (const glm::vec3& p : points) radius = std::max(radius, glm::length(p - centre));
    radius = std::ceil(radius);
    const float margin = 50.0f;  // casters this far behind the box towards the light still cast
    const glm::vec3 l = glm::normalize(frame.lightDirection);
    const glm::vec3 up = std::abs(l.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lightView = glm::lookAt(centre - l * (radius + margin), centre, up);
    // Snap the box's centre to the texel grid of the map.
    const float texel = 2.0f * radius / static_cast<float>(m_shadowSize);
    glm::vec4 c = lightView * glm::vec4(centre, 1.0f);
    const glm::vec2 snap = glm::vec2(std::floor(c.x / texel) * texel, std::floor(c.y / texel) * texel) - glm::vec2(c);
    lightView = glm::translate(glm::mat4(1.0f), glm::vec3(snap, 0.0f)) * lightView;
    const glm::mat4 lightProjection = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + margin);
    const glm::mat4 lightMatrix = lightProjection * lightView;

    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, m_shadowSize, m_shadowSize);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // planes and open shapes cast from either side
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    m_depth.Use();
    for (const DrawList::Mesh& m : frame.meshes) {
        if (!m.castShadows || m.color.a < 0.999f || !InMask(m.layer, view.cullingMask)) continue;
        m_depth.Set("uMvp", lightMatrix * m.model);
        m_meshes->Draw(m.type);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    return lightMatrix;
}

void GlRenderBackend::DrawLines(const DrawList& frame, const DrawList::View& view) {
    if (frame.lines.empty()) return;
    // The camera's forward axis in world space is the third row of the world-to-view rotation.
    glm::vec3 forward = glm::normalize(glm::vec3(view.view[0][2], view.view[1][2], view.view[2][2]));
    std::vector<GlVertex> triangles;
    for (const DrawList::Line& line : frame.lines) {
        if (!InMask(line.layer, view.cullingMask)) continue;
        const size_t n = line.points.size();
        const size_t segments = line.loop ? n : n - 1;
        for (size_t i = 0; i < segments; ++i) {
            size_t j = (i + 1) % n;
            glm::vec3 a = line.points[i], b = line.points[j];
            glm::vec3 side = glm::cross(b - a, forward);
            float len = glm::length(side);
            if (len < 1e-9f) continue;
            side /= len;
            glm::vec3 sa = side * (line.widths[i] * 0.5f), sb = side * (line.widths[j] * 0.5f);
            Quad(triangles, a - sa, a + sa, b + sb, b - sb, line.colors[i], line.colors[j]);
        }
    }
    DrawBlendedFlat(triangles, view, false);
}

void GlRenderBackend::DrawParticles(const DrawList& frame, const DrawList::View& view) {
    if (frame.particles.empty()) return;
    // The camera's right and up axes in world space are the first two rows of the world-to-view rotation.
    const glm::vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
    const glm::vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
    std::vector<GlVertex> triangles;
    triangles.reserve(frame.particles.size() * 6);
    for (const DrawList::Particle& p : frame.particles) {
        if (!InMask(p.layer, view.cullingMask)) continue;
        const float a = glm::radians(p.rotation), h = p.size * 0.5f;
        const glm::vec3 u = (right * std::cos(a) + up * std::sin(a)) * h;
        const glm::vec3 v = (up * std::cos(a) - right * std::sin(a)) * h;
        Quad(triangles, p.position - u - v, p.position - u + v, p.position + u + v, p.position + u - v, p.color, p.color);
    }
    DrawBlendedFlat(triangles, view, true);
}

void GlRenderBackend::DrawBlendedFlat(const std::vector<GlVertex>& triangles, const DrawList::View& view, bool behindSolids) {
    if (triangles.empty()) return;
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (behindSolids) {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);  // behind solid things, over each other in any order
    }
    m_flat.Use();
    m_flat.Set("uMatrix", view.projection * view.view);
    m_flat.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_white);
    m_stream->Draw(triangles);
    if (behindSolids) glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderBackend::Flush(std::vector<GlVertex>& pending) {
    if (pending.empty()) return;
    glBindTexture(GL_TEXTURE_2D, m_pendingTexture ? m_pendingTexture : m_white);
    m_stream->Draw(pending);
    pending.clear();
}

void GlRenderBackend::DrawUi(const DrawList& frame, glm::vec2 scale) {
    if (frame.ui.empty()) return;
    glViewport(0, 0, m_drawable.x, m_drawable.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_flat.Use();
    m_flat.Set("uMatrix", glm::ortho(0.0f, frame.screen.x, 0.0f, frame.screen.y, -1.0f, 1.0f));
    m_flat.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    std::vector<GlVertex> pending;  // consecutive shapes of one texture share one draw
    m_pendingTexture = m_white;
    for (const DrawList::UiItem& item : frame.ui) {
        if (item.isText) {
            DrawText(item.text, scale.y, pending);
            continue;
        }
        const DrawList::Shape& shape = item.shape;
        const bool textured = shape.sprite && shape.uvs.size() == shape.triangles.size();
        const GLuint texture = textured ? SpriteTexture(*shape.sprite) : m_white;
        if (texture != m_pendingTexture) {
            Flush(pending);
            m_pendingTexture = texture;
        }
        // Sprite rows are uploaded top first, so the bottom of the sprite is t = 1.
        for (size_t i = 0; i < shape.triangles.size(); ++i) {
            glm::vec2 uv = textured ? glm::vec2(shape.uvs[i].x, 1.0f - shape.uvs[i].y) : glm::vec2(0.0f);
            pending.push_back({{shape.triangles[i], 0.0f}, uv, shape.color});
        }
    }
    Flush(pending);
    glDisable(GL_BLEND);
}

void GlRenderBackend::DrawText(const DrawList::Text& t, float scale, std::vector<GlVertex>& pending) {
    if (!m_text->ready() || t.text.empty() || t.color.a <= 0.0f) return;
    const int boxW = static_cast<int>(std::lround(t.rect.width * scale));
    const int boxH = static_cast<int>(std::lround(t.rect.height * scale));
    TextRequest request;
    request.text = t.text;
    request.rich = t.richText;
    request.bold = t.bold;
    request.italic = t.italic;
    request.pixelSize = static_cast<int>(std::lround(t.fontSize * scale));
    request.tagScale = t.unitScale * scale;
    request.wrapWidth = t.wrap ? std::max(boxW, 1) : 0;
    request.align = static_cast<int>(t.align) % 3;  // 0 left, 1 centre, 2 right
    // Colour tags need their own colours in the image: the label's colour is drawn into it too, and the
    // draw keeps only its alpha. Other texts are white and tinted by the draw, so colour animations reuse them.
    const bool colored = t.richText && t.text.find("<color") != std::string::npos;
    glm::vec4 tint = t.color;
    if (colored) {
        request.color = {t.color.r, t.color.g, t.color.b, 1.0f};
        tint = {1, 1, 1, t.color.a};
    }
    if (t.maxSize > 0) {
        const int fitted = m_text->FitSize(request, static_cast<int>(std::lround(t.minSize * scale)), static_cast<int>(std::lround(t.maxSize * scale)),
                                           t.wrap ? std::max(boxW, 1) : 1 << 20, std::max(boxH, 1));
        request.tagScale *= static_cast<float>(fitted) / static_cast<float>(std::max(request.pixelSize, 1));
        request.pixelSize = fitted;
    }
    if (request.pixelSize <= 0) return;
    const int column = request.align;
    const int row = static_cast<int>(t.align) / 3;     // 0 upper, 1 middle, 2 lower
    const GlTextImage* image = m_text->Get(request);
    if (!image) return;
    Flush(pending);

    // Place the image inside the rect, in framebuffer pixels (whole pixels keep glyphs sharp).
    const float x0 = t.rect.x * scale, y0 = t.rect.y * scale;
    float left = column == 0 ? x0 : column == 1 ? x0 + (boxW - image->width) * 0.5f : x0 + boxW - image->width;
    float bottom = row == 0 ? y0 + boxH - image->height : row == 1 ? y0 + (boxH - image->height) * 0.5f : y0;
    left = std::round(left) / scale;
    bottom = std::round(bottom) / scale;
    const float w = image->width / scale, h = image->height / scale;
    const glm::vec4 c = tint;
    std::vector<GlVertex> quad = {
        {{left, bottom, 0}, {0, 1}, c}, {{left + w, bottom, 0}, {1, 1}, c}, {{left + w, bottom + h, 0}, {1, 0}, c},
        {{left, bottom, 0}, {0, 1}, c}, {{left + w, bottom + h, 0}, {1, 0}, c}, {{left, bottom + h, 0}, {0, 0}, c},
    };
    glBindTexture(GL_TEXTURE_2D, image->texture);
    m_stream->Draw(quad);
}

bool GlRenderBackend::glEs() const { return GlApi::flavour() == GlFlavour::Es; }

bool GlRenderBackend::Capture(FrameCapture& out) {
    glm::ivec2 size = m_surface.drawableSize();
    if (size.x <= 0 || size.y <= 0) return false;
    out.width = size.x;
    out.height = size.y;
    out.rgba.assign(static_cast<size_t>(size.x) * size.y * 4, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    return GlApi::CheckErrors("frame capture");
}

}  // namespace engine
