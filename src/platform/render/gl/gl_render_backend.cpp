/*
 * Turns one frame's DrawList into OpenGL calls on a RenderSurface. Create makes the context
 * current, loads GL and lets Init build the two shader programs and the helpers; Draw then clears
 * the window, draws the views in list order and lays the UI on top. Meshes go through the lit
 * program, while lines and UI share the flat one, with a one-pixel white texture standing in where
 * a shape has no image. DrawUi, DrawText and Flush share m_pendingTexture, the texture of the
 * vertices collected but not yet drawn.
 */
#include "platform/render/gl/gl_render_backend.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl/gl_shaders.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {

// Viewport rect in logical pixels -> framebuffer pixels (x, y, w, h), edges rounded to whole pixels.
glm::ivec4 ToFramebuffer(const Rect& r, glm::vec2 scale) {
    // Edges are rounded rather than sizes, so rects that touch still touch afterwards. At scale
    // 1.5, x = 1 with width 1 becomes 2..3, and its neighbour at x = 2 starts at 3; rounding the
    // width 1.5 to 2 would overlap it.
    int x0 = static_cast<int>(std::lround(r.x * scale.x)), y0 = static_cast<int>(std::lround(r.y * scale.y));
    int x1 = static_cast<int>(std::lround(r.xMax() * scale.x)), y1 = static_cast<int>(std::lround(r.yMax() * scale.y));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// A layer outside 0..31 has no bit in the mask and is drawn by every camera; testing it first also
// keeps the shift in range. Layer 3 needs the bit with value 8.
bool InMask(int layer, int mask) { return layer < 0 || layer > 31 || (mask & (1 << layer)) != 0; }

// Appends two triangles, a-d-c and a-c-b. All texture coordinates are zero because lines are drawn
// with the white texture.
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

// The context must be current before GLEW can resolve entry points. Returns null when loading or
// Init fails. The backend uses the surface up to its destructor, so the surface has to outlive it.
std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(RenderSurface& surface) {
    surface.MakeCurrent();
    if (!GlApi::Load()) return nullptr;
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend(surface));
    if (!backend->Init()) return nullptr;
    return backend;
}

bool GlRenderBackend::Init() {
    if (!m_lit.Build("lit", gl_shaders::kLitVertex, gl_shaders::kLitFragment)) return false;
    if (!m_flat.Build("flat", gl_shaders::kFlatVertex, gl_shaders::kFlatFragment)) return false;
    m_meshes = std::make_unique<GlMeshSet>();
    m_stream = std::make_unique<GlVertexStream>();
    m_text = std::make_unique<GlTextCache>();
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; without this setting the single-level texture
    // would be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return GlApi::CheckErrors("set-up");
}

// Deleting GL objects needs their context, so it is made current first and the helpers are
// released here, not by the later member destruction. This also runs after a failed Init, when
// some helpers are still null.
GlRenderBackend::~GlRenderBackend() {
    m_surface.MakeCurrent();
    m_text.reset();
    m_stream.reset();
    m_meshes.reset();
    if (m_white) glDeleteTextures(1, &m_white);
    for (auto& [id, texture] : m_spriteTextures) glDeleteTextures(1, &texture);
}

// Uploads a sprite on first use and keeps the texture by sprite id until the backend is destroyed,
// so changed pixels under the same id are not uploaded again. Only a miss binds the texture;
// callers must bind it themselves.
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
    // Also keeps the scale below from dividing by zero. A skipped frame does not reach EndFrame,
    // so cached texts do not age meanwhile.
    if (m_drawable.x <= 0 || m_drawable.y <= 0 || frame.screen.x <= 0 || frame.screen.y <= 0) return;
    glm::vec2 scale(static_cast<float>(m_drawable.x) / frame.screen.x, static_cast<float>(m_drawable.y) / frame.screen.y);

    // glClear obeys the scissor box and the write masks, so state left by the previous frame must
    // be undone before clearing.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, m_drawable.x, m_drawable.y);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);  // outside every camera's rect: black bands
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const DrawList::View& view : frame.views) DrawView(frame, view, scale);
    DrawUi(frame, scale);
    m_text->EndFrame();
    if (!GlApi::CheckErrors("frame") && !m_reportedError) m_reportedError = true;
    m_surface.FrameDrawn();
}

void GlRenderBackend::DrawView(const DrawList& frame, const DrawList::View& view, glm::vec2 scale) {
    glm::ivec4 vp = ToFramebuffer(view.pixelRect, scale);
    if (vp.z <= 0 || vp.w <= 0) return;
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // The viewport does not limit glClear; the scissor box does, and keeps this camera's clear
    // inside its own rect.
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    // Skybox is cleared to the background colour just like SolidColor. Flags matching neither
    // branch keep the colour and depth of the views drawn before.
    if (view.clear == CameraClearFlags::Skybox || view.clear == CameraClearFlags::SolidColor) {
        glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (view.clear == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    m_lit.Use();
    // The shader does not normalize the light direction, so it must arrive with unit length.
    // Without a light the direction is arbitrary: the zero light colour leaves ambient and
    // emission.
    m_lit.Set("uLightDirection", frame.hasLight ? glm::normalize(frame.lightDirection) : glm::vec3(0, 0, 1));
    m_lit.Set("uLightColor", frame.hasLight ? frame.lightColor : glm::vec3(0));
    m_lit.Set("uAmbient", frame.ambient);
    const glm::mat4 viewProjection = view.projection * view.view;
    bool blending = false;
    for (const DrawList::Mesh& m : frame.meshes) {
        if (!InMask(m.layer, view.cullingMask)) continue;
        // Blending stays on for the rest of the view, so the list must hold its opaque meshes
        // first; one placed later would not write depth. Blended meshes are still hidden by opaque
        // ones in front, but do not hide each other.
        if (m.color.a < 0.999f && !blending) {  // blended meshes come last
            blending = true;
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        glm::mat3 linear(m.model);
        // Primitive triangles wind clockwise seen from the front; a mirroring scale turns them round.
        glFrontFace(glm::determinant(linear) < 0 ? GL_CCW : GL_CW);
        m_lit.Set("uMvp", viewProjection * m.model);
        // Keeps normals perpendicular to surfaces under uneven scale: a model scaled by 2 along x
        // scales the normal's x by 0.5.
        m_lit.Set("uNormalMatrix", glm::inverseTranspose(linear));
        m_lit.Set("uColor", m.color);
        m_lit.Set("uEmission", m.emission);
        m_lit.Set("uUnlit", m.unlit ? 1 : 0);
        m_meshes->Draw(m.type);
    }
    glFrontFace(GL_CW);
    // Needed by the lines below and by the next view, whose depth clear would otherwise do
    // nothing.
    glDepthMask(GL_TRUE);
    DrawLines(frame, view);
    glDisable(GL_SCISSOR_TEST);
}

// Builds one camera-facing quad per segment on the CPU, in world space, and draws all lines of the
// view in a single call. Widths and colours are read per point, so both need an entry for each
// one. Depth testing is still on from DrawView, so nearer meshes hide lines.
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
            // The wrap only matters for a loop: with 4 points, i = 3 gives j = 0, the closing
            // segment.
            size_t j = (i + 1) % n;
            glm::vec3 a = line.points[i], b = line.points[j];
            glm::vec3 side = glm::cross(b - a, forward);
            float len = glm::length(side);
            // The cross product vanishes when both points coincide or the segment runs along the
            // view axis; there is no sideways direction to divide out then.
            if (len < 1e-9f) continue;
            side /= len;
            glm::vec3 sa = side * (line.widths[i] * 0.5f), sb = side * (line.widths[j] * 0.5f);
            Quad(triangles, a - sa, a + sa, b + sb, b - sb, line.colors[i], line.colors[j]);
        }
    }
    if (triangles.empty()) return;
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_flat.Use();
    m_flat.Set("uMatrix", view.projection * view.view);
    m_flat.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_white);
    m_stream->Draw(triangles);
    glDisable(GL_BLEND);
}

// Draws the collected vertices with m_pendingTexture, so that member may change only after the
// flush. Relies on the program, blending and texture unit set by DrawUi.
void GlRenderBackend::Flush(std::vector<GlVertex>& pending) {
    if (pending.empty()) return;
    glBindTexture(GL_TEXTURE_2D, m_pendingTexture ? m_pendingTexture : m_white);
    m_stream->Draw(pending);
    pending.clear();
}

// Paints items in list order without depth, later ones over earlier ones. The matrix takes logical
// pixels with the origin at the bottom left, whatever the framebuffer size.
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
        // Without exactly one uv per vertex the shape is drawn in its plain colour.
        const bool textured = shape.sprite && shape.uvs.size() == shape.triangles.size();
        const GLuint texture = textured ? SpriteTexture(*shape.sprite) : m_white;
        // Shapes using textures A, A, B, A therefore take three draws. SpriteTexture may have
        // bound a new texture already, which is harmless because Flush binds its own.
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

// Lays the text out in framebuffer pixels, then divides by scale, since the UI matrix expects
// logical units.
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
    // At least 1, because 0 means no wrapping.
    request.wrapWidth = t.wrap ? std::max(boxW, 1) : 0;
    // Alignment counts through a 3 x 3 grid row by row: 5 is column 2 (right) and row 1 (middle).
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
        // Unwrapped text gets a width limit of 1 << 20 pixels, so in practice only the height
        // decides.
        const int fitted = m_text->FitSize(request, static_cast<int>(std::lround(t.minSize * scale)), static_cast<int>(std::lround(t.maxSize * scale)),
                                           t.wrap ? std::max(boxW, 1) : 1 << 20, std::max(boxH, 1));
        // Sizes given in tags shrink or grow with the text: a request of 40 fitted to 20 halves
        // them.
        request.tagScale *= static_cast<float>(fitted) / static_cast<float>(std::max(request.pixelSize, 1));
        request.pixelSize = fitted;
    }
    if (request.pixelSize <= 0) return;
    const int column = request.align;
    const int row = static_cast<int>(t.align) / 3;     // 0 upper, 1 middle, 2 lower
    const GlTextImage* image = m_text->Get(request);
    if (!image) return;
    // Shapes listed earlier must be drawn before this text to stay beneath it.
    Flush(pending);

    // Place the image inside the rect, in framebuffer pixels (whole pixels keep glyphs sharp).
    const float x0 = t.rect.x * scale, y0 = t.rect.y * scale;
    // A 120-pixel image centred in a 200-pixel box starts 40 pixels in; a wider image sticks out
    // equally on both sides. As y points up, upper alignment measures from the box's top edge.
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

// Reads the back buffer of the current context. The bottom row comes first in out.rgba, and false
// can also stem from a GL error left pending by an earlier call.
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
