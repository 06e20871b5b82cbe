// The UI part of a frame's DrawList: every root canvas in draw order, each graphic below it in
// hierarchy order (later ones on top). Images are quads of their colour, or of their sprite
// tinted by it (sliced into nine, kept to its proportions, or cropped with the fill); filled
// images keep only their filled part; texts (with their markup) become layout requests for the backend.
#include "platform/ui/detail/canvas_list_builder.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/render/sprite_library.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace engine {
namespace {

// The rect's corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
struct Corners {
    glm::vec2 p[4];
    // A point of the rect from its unit coordinates (u right, v up); exact for rotated and scaled rects.
    glm::vec2 At(float u, float v) const { return p[0] + (p[3] - p[0]) * u + (p[1] - p[0]) * v; }
};

Corners CornersOf(const RectTransform& rt) {
    glm::vec3 world[4];
    rt.GetWorldCorners(world);
    Corners c;
    for (int i = 0; i < 4; ++i) c.p[i] = glm::vec2(world[i]);
    return c;
}

// A quad over the rect's unit square [u0, u1] x [v0, v1]; the sprite coordinates are the same
// square of `frame` (the part of the rect the sprite covers), so a fill crops the sprite with it.
void AddQuad(DrawList::Shape& s, const Corners& c, float u0, float v0, float u1, float v1) {
    glm::vec2 a = c.At(u0, v0), b = c.At(u0, v1), d = c.At(u1, v1), e = c.At(u1, v0);
    s.triangles.insert(s.triangles.end(), {a, b, d, a, d, e});
    s.uvs.insert(s.uvs.end(), {{u0, v0}, {u0, v1}, {u1, v1}, {u0, v0}, {u1, v1}, {u1, v0}});
}

// The boundary point of the unit square seen from its centre at angle theta (radians, 0 = right, counter-clockwise).
glm::vec2 SquareEdge(float theta) {
    glm::vec2 dir(std::cos(theta), std::sin(theta));
    float reach = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
    return glm::vec2(0.5f) + dir * reach;
}

// A fan from the centre sweeping fill x 360 degrees from the origin side; the square's corners inside
// the sweep are fan points too, so the filled shape is exact.
void AddRadial(DrawList::Shape& s, const Corners& c, int origin, bool clockwise, float fill) {
    const float start = glm::radians(-90.0f + 90.0f * static_cast<float>(((origin % 4) + 4) % 4));  // bottom, right, top, left
    const float sweep = glm::two_pi<float>() * fill * (clockwise ? -1.0f : 1.0f);
    std::vector<float> angles{0.0f};
    for (int k = 0; k < 8; ++k) {  // corners at 45 + 90 n degrees, taken relative to the start
        float corner = glm::radians(45.0f + 90.0f * static_cast<float>(k - 4)) - start;
        float rel = clockwise ? -corner : corner;
        rel = std::fmod(rel, glm::two_pi<float>());
        if (rel < 0) rel += glm::two_pi<float>();
        if (rel > 0 && rel < std::abs(sweep)) angles.push_back(rel);
    }
    angles.push_back(std::abs(sweep));
    std::sort(angles.begin(), angles.end());
    angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
    const glm::vec2 centre = c.At(0.5f, 0.5f);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        float a0 = start + (clockwise ? -angles[i] : angles[i]), a1 = start + (clockwise ? -angles[i + 1] : angles[i + 1]);
        glm::vec2 p0 = SquareEdge(a0), p1 = SquareEdge(a1);
        s.triangles.insert(s.triangles.end(), {centre, c.At(p0.x, p0.y), c.At(p1.x, p1.y)});
        s.uvs.insert(s.uvs.end(), {glm::vec2(0.5f), p0, p1});
    }
}

// The corners of the part [u0, u1] x [v0, v1] of the rect.
Corners SubCorners(const Corners& c, float u0, float v0, float u1, float v1) {
    Corners out;
    out.p[0] = c.At(u0, v0);
    out.p[1] = c.At(u0, v1);
    out.p[2] = c.At(u1, v1);
    out.p[3] = c.At(u1, v0);
    return out;
}

// preserveAspect: the largest centred part of the rect with the sprite's proportions.
Corners FitAspect(const Corners& c, const Sprite& sprite) {
    const float w = glm::length(c.p[3] - c.p[0]), h = glm::length(c.p[1] - c.p[0]);
    if (w <= 0 || h <= 0 || sprite.width <= 0 || sprite.height <= 0) return c;
    const float aspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
    if (w / h > aspect) {
        const float part = (h * aspect) / w;
        return SubCorners(c, 0.5f - part * 0.5f, 0, 0.5f + part * 0.5f, 1);
    }
    const float part = (w / aspect) / h;
    return SubCorners(c, 0, 0.5f - part * 0.5f, 1, 0.5f + part * 0.5f);
}

// Nine quads: the sprite's borders keep their size (one image pixel per unit of the rect, so
// they scale with the canvas), the middle stretches. A rect narrower than both borders
// shrinks them alike.
void AddSliced(DrawList::Shape& s, const Corners& c, const RectTransform& rt, const Sprite& sprite) {
    const Rect local = rt.rect();
    if (local.width <= 0 || local.height <= 0) return;
    const glm::vec4 b = sprite.border;
    float kx = b.x + b.z > local.width ? local.width / (b.x + b.z) : 1.0f;
    float ky = b.y + b.w > local.height ? local.height / (b.y + b.w) : 1.0f;
    const float xs[4] = {0, b.x * kx / local.width, 1 - b.z * kx / local.width, 1};
    const float ys[4] = {0, b.y * ky / local.height, 1 - b.w * ky / local.height, 1};
    const float sw = static_cast<float>(sprite.width), sh = static_cast<float>(sprite.height);
    const float us[4] = {0, b.x / sw, 1 - b.z / sw, 1};
    const float vs[4] = {0, b.y / sh, 1 - b.w / sh, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            glm::vec2 a = c.At(xs[i], ys[j]), bb = c.At(xs[i], ys[j + 1]), d = c.At(xs[i + 1], ys[j + 1]), e = c.At(xs[i + 1], ys[j]);
            s.triangles.insert(s.triangles.end(), {a, bb, d, a, d, e});
            s.uvs.insert(s.uvs.end(), {{us[i], vs[j]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, {us[i + 1], vs[j]}});
        }
}

void AddImage(DrawList& out, const Image& image, const RectTransform& rt, const Corners& rectCorners, glm::vec4 color) {
    DrawList::UiItem item;
    DrawList::Shape& s = item.shape;
    s.color = color;
    s.sprite = image.sprite().empty() ? nullptr : SpriteLibrary::Find(image.sprite());  // a missing sprite: the plain colour
    if (s.sprite && image.type() == Image::Type::Sliced) {
        AddSliced(s, rectCorners, rt, *s.sprite);
        if (!s.triangles.empty()) out.ui.push_back(std::move(item));
        return;
    }
    const Corners c = s.sprite && image.preserveAspect() ? FitAspect(rectCorners, *s.sprite) : rectCorners;
    const float f = image.type() == Image::Type::Filled ? image.fillAmount() : 1.0f;
    if (f <= 0.0f) return;
    if (image.type() != Image::Type::Filled || f >= 1.0f) {
        AddQuad(s, c, 0, 0, 1, 1);
    } else if (image.fillMethod() == Image::FillMethod::Horizontal) {
        if (image.fillOrigin() == 1) AddQuad(s, c, 1 - f, 0, 1, 1);
        else AddQuad(s, c, 0, 0, f, 1);
    } else if (image.fillMethod() == Image::FillMethod::Vertical) {
        if (image.fillOrigin() == 1) AddQuad(s, c, 0, 1 - f, 1, 1);
        else AddQuad(s, c, 0, 0, 1, f);
    } else {
        AddRadial(s, c, image.fillOrigin(), image.fillClockwise(), f);
    }
    if (!s.sprite) s.uvs.clear();
    out.ui.push_back(std::move(item));
}

void AddText(DrawList& out, const Text& text, const RectTransform& rt, const Corners& c, glm::vec4 color) {
    if (text.text().empty()) return;
    DrawList::UiItem item;
    item.isText = true;
    DrawList::Text& t = item.text;
    t.text = text.text();
    t.richText = text.supportRichText() && t.text.find('<') != std::string::npos;
    t.bold = text.fontStyle() == Text::FontStyle::Bold || text.fontStyle() == Text::FontStyle::BoldAndItalic;
    t.italic = text.fontStyle() == Text::FontStyle::Italic || text.fontStyle() == Text::FontStyle::BoldAndItalic;
    t.rect = rt.screenRect();
    // Screen pixels per unit of the label's own rect: canvas scale times any scale on the way down.
    float local = rt.rect().height;
    float scale = local > 0 ? glm::length(c.p[1] - c.p[0]) / local : 1.0f;
    t.fontSize = static_cast<float>(text.fontSize()) * scale;
    t.unitScale = scale;
    if (text.resizeTextForBestFit()) {
        t.minSize = static_cast<float>(text.resizeTextMinSize()) * scale;
        t.maxSize = static_cast<float>(text.resizeTextMaxSize()) * scale;
    }
    t.color = color;
    t.align = static_cast<DrawList::TextAlign>(static_cast<int>(text.alignment()));
    t.wrap = text.horizontalOverflow() == Text::HorizontalWrapMode::Wrap;
    out.ui.push_back(std::move(item));
}

}  // namespace

void CanvasListBuilder::Build(DrawList& out) {
    UiSystem* ui = UiSystem::Get();
    if (!ui) return;
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : ui->CanvasesInDrawOrder()) {
        graphics.clear();
        canvas->CollectGraphics(graphics);
        for (Graphic* g : graphics) {
            if (!g->draws()) continue;
            glm::vec4 color = g->drawColor();
            RectTransform* rt = g->rectTransform();
            if (color.a <= 0.0f || !rt) continue;
            Corners corners = CornersOf(*rt);
            if (auto* text = dynamic_cast<Text*>(g)) {
                AddText(out, *text, *rt, corners, color);
            } else if (auto* image = dynamic_cast<Image*>(g)) {
                AddImage(out, *image, *rt, corners, color);
            } else {
                DrawList::UiItem item;
                item.shape.color = color;
                AddQuad(item.shape, corners, 0, 0, 1, 1);
                item.shape.uvs.clear();
                out.ui.push_back(std::move(item));
            }
        }
    }
}

}  // namespace engine
