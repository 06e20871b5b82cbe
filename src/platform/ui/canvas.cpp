/*
 * Fits a root canvas to the screen and gathers the graphics to draw below it. OnEnable registers
 * the canvas with the running UiSystem and then applies the screen rectangle through
 * UpdateRootRect, which takes its scale from an enabled CanvasScaler on the same object. Changes
 * to the sorting order or the transform mark the layout dirty instead of laying out at once. The
 * m_updating flag tells the canvas's own rect writes from outside ones.
 */
#include "platform/ui/canvas.h"

#include <functional>

#include "platform/content/type_registry.h"
#include "platform/input/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace engine {

ENGINE_REGISTER_TYPE(Canvas, "Canvas");

void Canvas::Reflect(TypeBuilder<Canvas>& t) { t.Field("sortingOrder", &Canvas::m_sortingOrder); }

void Canvas::setSortingOrder(int order) {
    m_sortingOrder = order;
    UiSystem::MarkLayoutDirty();  // the passes go through the canvases in this order
}

void Canvas::OnTransformChanged() {
    // Changes reported while UpdateRootRect is writing are its own, so they must not request
    // another layout pass.
    if (!m_updating) UiSystem::MarkLayoutDirty();
}

bool Canvas::isRootCanvas() const {
    SceneObject* p = gameObject() ? gameObject()->parentObject() : nullptr;
    // Looks at the direct parent only, while rootCanvas climbs through all ancestors and keeps the
    // topmost canvas.
    return !p || !p->GetComponent<RectTransform>();
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (SceneObject* o = gameObject() ? gameObject()->parentObject() : nullptr; o; o = o->parentObject())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const {
    Canvas* root = rootCanvas();
    if (root != this) return root->scaleFactor();
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    return scaler->ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::UpdateRootRect() {
    // Only a live root canvas follows the screen: a template or a copy being made keeps its own
    // rect, which it uses when it is placed under another canvas.
    if (m_updating || !gameObject()->activeInHierarchy() || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    m_updating = true;
    float s = scaleFactor();
    glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    Transform* t = transform();
    if (t->localScale() != glm::vec3(s, s, 1.0f)) t->setLocalScale({s, s, 1.0f});
    // With both anchors on the same point, the size delta is the full size. A 540 x 960 screen at
    // scale 0.5 gives a 1080 x 1920 rect centred at (270, 480).
    rt->setAnchorMin({0.0f, 0.0f});
    rt->setAnchorMax({0.0f, 0.0f});
    rt->setPivot({0.5f, 0.5f});
    rt->setSizeDelta(screen / s);
    rt->setAnchoredPosition(screen * 0.5f);
    m_updating = false;
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
        // An inactive object drops its whole subtree, while a disabled graphic drops only itself
        // and its children are still walked.
        if (!o->activeInHierarchy()) return;
        for (const auto& c : o->components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) out.push_back(g);
        for (size_t i = 0; i < o->children().size(); ++i) walk(o->children()[i].get());
    };
    walk(gameObject());
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::Get()) ui->AddCanvas(this);
    UpdateRootRect();
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Get()) ui->RemoveCanvas(this);
}

}  // namespace engine
