// The UI part of DrawListBuilder: every root canvas in draw order, each graphic below it in
// hierarchy order (later ones on top). Images are plain coloured quads (sprites are not drawn),
// filled images keep only their filled part, texts (with their markup) become layout requests for the backend.
#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/render/draw_list_builder.h"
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

void AddQuad(std::vector<glm::vec2>& t, const Corners& c, float u0, float v0, float u1, float v1) {
    glm::vec2 a = c.At(u0, v0), b = c.At(u0, v1), d = c.At(u1, v1), e = c.At(u1, v0);
    t.insert(t.end(), {a, b, d, a, d, e});
}

// The boundary point of the unit square seen from its centre at angle theta (radians, 0 = right, counter-clockwise).
glm::vec2 SquareEdge(float theta) {
    glm::vec2 dir(std::cos(theta), std::sin(theta));
    float reach = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
    return glm::vec2(0.5f) + dir * reach;
}

// A fan from the centre sweeping fill x 360 degrees from the origin side; the square's corners inside
// the sweep are fan points too, so the filled shape is exact.
void AddRadial(std::vector<glm::vec2>& t, const Corners& c, int origin, bool clockwise, float fill) {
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
        t.insert(t.end(), {centre, c.At(p0.x, p0.y), c.At(p1.x, p1.y)});
    }
}

void AddImage(DrawList& out, const Image& image, const Corners& c, glm::vec4 color) {
    DrawList::UiItem item;
    item.shape.color = color;
    std::vector<glm::vec2>& t = item.shape.triangles;
    const float f = image.type() == Image::Type::Filled ? image.fillAmount() : 1.0f;
    if (f <= 0.0f) return;
    if (image.type() != Image::Type::Filled || f >= 1.0f) {
        AddQuad(t, c, 0, 0, 1, 1);
    } else if (image.fillMethod() == Image::FillMethod::Horizontal) {
        if (image.fillOrigin() == 1) AddQuad(t, c, 1 - f, 0, 1, 1);
        else AddQuad(t, c, 0, 0, f, 1);
    } else if (image.fillMethod() == Image::FillMethod::Vertical) {
        if (image.fillOrigin() == 1) AddQuad(t, c, 0, 1 - f, 1, 1);
        else AddQuad(t, c, 0, 0, 1, f);
    } else {
        AddRadial(t, c, image.fillOrigin(), image.fillClockwise(), f);
    }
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

void DrawListBuilder::BuildCanvases(DrawList& out) {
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
                AddImage(out, *image, corners, color);
            } else {
                DrawList::UiItem item;
                item.shape.color = color;
                AddQuad(item.shape.triangles, corners, 0, 0, 1, 1);
                out.ui.push_back(std::move(item));
            }
        }
    }
}

}  // namespace engine
