#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/runtime/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace engine {

static const bool s_registered = RegisterSystemFactory(kUiSystem, [](Engine& e) { return std::make_unique<UiSystem>(e); });

UiSystem* UiSystem::Get() { return Engine::Exists() ? Engine::Current().GetSystem<UiSystem>() : nullptr; }

void UiSystem::BeforeUpdate() {
    RefreshLayout();
    if (EventSystem* es = currentEventSystem()) es->Process();
}

void UiSystem::AfterLateUpdate(float) { RefreshLayout(); }

void UiSystem::RefreshLayout() {
    for (Canvas* c : CanvasesInDrawOrder()) {
        c->UpdateRootRect();
        RefreshTree(c->gameObject());
    }
}

void UiSystem::RefreshTree(SceneObject* o) {
    if (auto* rt = o->GetComponent<RectTransform>()) rt->Refresh();
    if (o->activeInHierarchy()) {
        // Index loops: a transform hook of game code may add components or children.
        for (size_t i = 0; i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            if (auto* group = dynamic_cast<LayoutGroup*>(c); group && group->isActiveAndEnabled()) group->LayoutNow();
            if (auto* s = dynamic_cast<Selectable*>(c)) s->UpdateVisualState();
        }
    }
    for (size_t i = 0; i < o->children().size(); ++i) RefreshTree(o->children()[i].get());
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (const auto& ref : m_canvases)
        if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return out;
}

void UiSystem::Raycast(glm::vec2 point, std::vector<RaycastResult>& out) const {
    out.clear();
    std::vector<Canvas*> canvases = CanvasesInDrawOrder();
    std::vector<Graphic*> graphics;
    for (auto ci = canvases.rbegin(); ci != canvases.rend(); ++ci) {
        Canvas* canvas = *ci;
        graphics.clear();
        canvas->CollectGraphics(graphics);
        for (int i = static_cast<int>(graphics.size()) - 1; i >= 0; --i) {  // later ones draw on top
            Graphic* g = graphics[i];
            if (!g->raycastTarget() || !g->Raycast(point) || !CanvasGroup::RaycastsAllowedAt(g->gameObject())) continue;
            out.push_back({g->gameObject(), g, canvas, point, canvas->sortingOrder(), i});
        }
    }
}

EventSystem* UiSystem::currentEventSystem() const {
    for (auto it = m_eventSystems.rbegin(); it != m_eventSystems.rend(); ++it)
        if (EventSystem* es = it->get(); es && es->isActiveAndEnabled()) return es;
    return nullptr;
}

void UiSystem::AddCanvas(Canvas* canvas) {
    RemoveCanvas(canvas);
    m_canvases.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    std::erase_if(m_canvases, [canvas](const Ref<Canvas>& r) { return !r || r.get() == canvas; });
}

void UiSystem::AddEventSystem(EventSystem* system) {
    RemoveEventSystem(system);
    m_eventSystems.emplace_back(system);
}

void UiSystem::RemoveEventSystem(EventSystem* system) {
    std::erase_if(m_eventSystems, [system](const Ref<EventSystem>& r) { return !r || r.get() == system; });
}

}  // namespace engine
