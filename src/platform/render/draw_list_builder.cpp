/*
 * Fills a DrawList from the loaded scenes, one frame at a time. BuildScene empties the list,
 * copies the render settings, gathers the cameras, then walks the scene objects once and sorts
 * their components into meshes, lines, particles and the light. Cameras come first because without
 * a view the drawables are skipped. The canvases are added by an installed function and must
 * follow BuildScene, whose Clear also empties the UI items.
 */
#include "platform/render/draw_list_builder.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/detail/debug_line_list.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/runtime/screen_size.h"
#include "platform/scene/detail/scene_link.h"
#include "platform/scene/object_api.h"

namespace engine {
namespace {

void (*g_canvasBuilder)(DrawList&) = nullptr;

// Without a material the mesh keeps zero emission and stays lit. Blended meshes wait in their own
// list until the walk ends, so that they can follow the opaque ones; they stay in walk order, not
// sorted by distance.
void AddMesh(DrawList& out, const MeshRenderer& r, std::vector<DrawList::Mesh>& blended) {
    DrawList::Mesh m;
    m.type = r.mesh();
    m.model = r.transform()->localToWorldMatrix();
    m.color = r.color();
    if (const Material* mat = r.material()) {
        m.emission = glm::vec3(mat->emission());
        m.unlit = mat->unlit();
    }
    m.castShadows = r.castShadows();
    m.layer = r.gameObject()->layer();
    (m.color.a < 0.999f ? blended : out.meshes).push_back(m);
}

// Width and colour follow the point's index, not the distance along the line: five points get t =
// 0, 0.25, 0.5, 0.75 and 1, however unevenly they are spaced. Closing the loop takes at least
// three points.
void AddLine(DrawList& out, const LineRenderer& r) {
    if (r.positionCount() < 2) return;
    DrawList::Line line;
    line.points = r.WorldPoints();
    line.loop = r.loop() && r.positionCount() > 2;
    line.layer = r.gameObject()->layer();
    const size_t n = line.points.size();
    glm::vec4 tint = r.color();
    for (size_t i = 0; i < n; ++i) {
        float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        line.widths.push_back(r.WidthAt(t));
        line.colors.push_back((r.startColor() + (r.endColor() - r.startColor()) * t) * tint);
    }
    out.lines.push_back(std::move(line));
}

void AddViews(DrawList& out) {
    std::vector<Camera*> cameras = Camera::allCameras();
    // Stable, so cameras of equal depth keep the order in which allCameras lists them.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    for (const Camera* c : cameras) {
        DrawList::View v;
        v.pixelRect = c->pixelRect();
        if (v.pixelRect.width <= 0 || v.pixelRect.height <= 0) continue;
        v.view = c->worldToCameraMatrix();
        v.projection = c->projectionMatrix();
        v.position = c->transform()->position();
        v.background = c->backgroundColor();
        v.skyTop = c->skyTopColor();
        v.clear = c->clearFlags();
        v.cullingMask = c->cullingMask();
        out.views.push_back(v);
    }
}

}  // namespace

// The vectors keep their capacity, so a list reused each frame soon stops allocating. The light's
// direction, colour and shadow strength keep their old values and mean something only while
// hasLight is set.
void DrawList::Clear() {
    views.clear();
    meshes.clear();
    lines.clear();
    particles.clear();
    ui.clear();
    hasLight = false;
}

// Holds one builder at a time: a new call replaces the last, and null turns the canvases off.
void DrawListBuilder::SetCanvasBuilder(void (*build)(DrawList&)) { g_canvasBuilder = build; }

void DrawListBuilder::BuildCanvases(DrawList& out) {
    if (g_canvasBuilder) g_canvasBuilder(out);
}

void DrawListBuilder::Build(DrawList& out) {
    BuildScene(out);
    BuildCanvases(out);
}

void DrawListBuilder::BuildScene(DrawList& out) {
    out.Clear();
    out.screen = ScreenSize::Pixels();
    glm::vec4 ambient = RenderSettings::ambientLight() * RenderSettings::ambientIntensity();
    out.ambient = glm::vec3(ambient);
    out.shadows = 0;
    out.shadowDistance = RenderSettings::shadowDistance();
    out.shadowResolution = RenderSettings::shadowResolution();
    out.antiAliasing = RenderSettings::antiAliasing();
    AddViews(out);
    std::vector<DrawList::Mesh> blended;
    ForEachSceneObject(false, [&](SceneObject* o) {
        for (const auto& c : o->components()) {
            if (!SceneLink::EnabledInWorld(c.get())) continue;  // disabled or not yet switched on
            if (auto* mr = dynamic_cast<const MeshRenderer*>(c.get())) {
                if (!out.views.empty()) AddMesh(out, *mr, blended);
            } else if (auto* lr = dynamic_cast<const LineRenderer*>(c.get())) {
                if (!out.views.empty()) AddLine(out, *lr);
            } else if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) {
                if (!out.views.empty())
                    for (const ParticleSystem::State& st : ps->States())
                        if (st.color.a > 0.0f) out.particles.push_back({st.position, st.color, st.size, st.rotation, o->layer()});
            } else if (auto* light = dynamic_cast<const Light*>(c.get())) {
                // The first directional light met wins and later ones are ignored. Unlike the
                // drawables, it is recorded even when there are no views.
                if (!out.hasLight && light->type() == LightType::Directional) {
                    out.hasLight = true;
                    out.lightDirection = light->transform()->forward();
                    out.lightColor = glm::vec3(light->color()) * light->intensity();
                    // The enum value is passed on as a plain number, so its order must match
                    // DrawList::shadows: 0 none, 1 hard, 2 soft.
                    out.shadows = RenderSettings::shadows() ? static_cast<int>(light->shadows()) : 0;
                    out.shadowStrength = light->shadowStrength();
                }
            }
        }
        return false;
    });
    // Appended after the walk to keep the opaque-first order that DrawList::meshes promises.
    out.meshes.insert(out.meshes.end(), blended.begin(), blended.end());
    if (out.views.empty()) return;
    // Debug lines are 0.03 wide at both ends and stay on layer 0, the default of DrawList::Line.
    for (const DebugLine& d : CurrentDebugLines()) {
        DrawList::Line line;
        line.points = {d.start, d.end};
        line.widths = {0.03f, 0.03f};
        line.colors = {d.color, d.color};
        out.lines.push_back(std::move(line));
    }
}

}  // namespace engine
