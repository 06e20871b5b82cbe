#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/input/input_system.h"
#include "platform/input/screen.h"
#include "platform/render/draw_list_builder.h"
#include "platform/runtime/engine_hub.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/detail/canvas_list_builder.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace engine {

static const bool s_registered = RegisterSystemFactory(kUiSystem, [](EngineHub& e) { return std::make_unique<UiSystem>(e); });

namespace {
UiSystem* g_current = nullptr;  // one engine runs at a time; read many times a frame
}  // namespace

UiSystem::UiSystem(EngineHub&) {
    g_current = this;
    DrawListBuilder::SetCanvasBuilder(&CanvasListBuilder::Build);
    if (InputSystem* input = InputSystem::Get()) input->SetResizeListener([] { if (g_current) g_current->RefreshLayout(); });
}

UiSystem::~UiSystem() {
    if (g_current != this) return;
    g_current = nullptr;
    DrawListBuilder::SetCanvasBuilder(nullptr);
    if (InputSystem* input = InputSystem::Get()) input->SetResizeListener(nullptr);
}

UiSystem* UiSystem::Get() { return g_current; }

void UiSystem::BeforeUpdate() {
    NoteChangesOutsideTheUi();
    if (m_layoutDirty) RefreshLayout();
    if (EventSystem* es = currentEventSystem()) es->Process();
}

void UiSystem::AfterLateUpdate(float) {
    NoteChangesOutsideTheUi();
    if (m_layoutDirty || m_tintsDirty) RefreshLayout(true);
}

void UiSystem::MarkLayoutDirty() {
    if (g_current) g_current->m_layoutDirty = g_current->m_tintsDirty = true;
}

void UiSystem::NoteChangesOutsideTheUi() {
    // Objects made, gone, switched, moved under another parent, components added, removed,
    // enabled or disabled: all of it is read by the pass, none of it goes through the UI's setters.
    if (SceneObject::structureVersion() != m_structureSeen || Screen::width() != m_screenWidth || Screen::height() != m_screenHeight)
        m_layoutDirty = m_tintsDirty = true;
}

void UiSystem::RefreshLayout(bool tints) {
    // Marks made while it runs (its own writes that changed something) bring one more pass, which
    // then finds everything in place.
    m_layoutDirty = false;
    if (tints) m_tintsDirty = false;
    m_structureSeen = SceneObject::structureVersion();
    m_screenWidth = Screen::width();
    m_screenHeight = Screen::height();
    // The spare list keeps its room between frames; a nested refresh (a hook changing the screen)
    // finds it taken and uses a list of its own.
    std::vector<Canvas*> canvases = std::move(m_spareCanvases);
    SortedCanvases(canvases);
    for (Canvas* c : canvases) {
        c->UpdateRootRect();
        RefreshTree(c->gameObject(), tints, true);
    }
    m_spareCanvases = std::move(canvases);
}

// The object's own rectangle is refreshed first, then its layout groups run, then its children are
// visited, so whatever a layout group sets on a child is in place before that child's Refresh.
// Inactive objects still have their rectangles refreshed, but get no layout or tints.
// interactionAllowed is passed by value, so a group affects its own subtree and not its siblings.
void UiSystem::RefreshTree(SceneObject* o, bool tints, bool interactionAllowed) {
    // Index loops: a transform hook of game code may add components or children.
    const auto& components = o->components();
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i]->roles() & Component::kRoleRectTransform) {
            static_cast<RectTransform*>(components[i].get())->Refresh();
            break;
        }
    if (o->activeInHierarchy()) {
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            const uint8_t roles = c->roles();
            if (roles & Component::kRoleLayoutGroup) {
                auto* group = static_cast<LayoutGroup*>(c);
                if (group->isActiveAndEnabled()) group->LayoutNow();
            }
            if (!tints) continue;
            // Canvas groups, nearest last, as CanvasGroup::InteractionAllowedAt reads them.
            if (roles & Component::kRoleCanvasGroup) {
                auto* g = static_cast<CanvasGroup*>(c);
                // With a parent group that is not interactable, a plain interactable group below
                // gives false && true = false, while one that ignores parent groups starts afresh
                // and gives true. A disabled group changes nothing.
                if (g->enabled()) interactionAllowed = g->ignoreParentGroups() ? g->interactable() : interactionAllowed && g->interactable();
            }
        }
        // A second pass, because a canvas group may come after a Selectable in the component list
        // and still has to count for it.
        if (tints)
            for (size_t i = 0; i < components.size(); ++i)
                if (components[i]->roles() & Component::kRoleSelectable) static_cast<Selectable*>(components[i].get())->ApplyTint(interactionAllowed);
    }
    for (size_t i = 0; i < o->children().size(); ++i) RefreshTree(o->children()[i].get(), tints, interactionAllowed);
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    SortedCanvases(out);
    return out;
}

// Nested and inactive canvases are left out. Sorting orders 2, 0, 2, 1 come out as 0, 1, 2, 2; the
// strict comparison never swaps equals, so the two 2s stay in registration order.
void UiSystem::SortedCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (const auto& ref : m_canvases)
        if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Stable insertion sort: a handful of canvases, and no buffer to allocate.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortingOrder() < out[j - 1]->sortingOrder(); --j) std::swap(out[j], out[j - 1]);
}

void UiSystem::Raycast(glm::vec2 point, std::vector<RaycastResult>& out) const {
    out.clear();
    // Taken for the raycast and put back after it: a graphic's own test may raycast again.
    std::vector<Canvas*> canvases = std::move(m_raycastCanvases);
    std::vector<Graphic*> graphics = std::move(m_raycastGraphics);
    SortedCanvases(canvases);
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
    m_raycastCanvases = std::move(canvases);
    m_raycastGraphics = std::move(graphics);
}

EventSystem* UiSystem::currentEventSystem() const {
    // Newest registrations are at the back. When the newest system is disabled or gone, the search
    // falls back to the one enabled before it.
    for (auto it = m_eventSystems.rbegin(); it != m_eventSystems.rend(); ++it)
        if (EventSystem* es = it->get(); es && es->isActiveAndEnabled()) return es;
    return nullptr;
}

void UiSystem::AddCanvas(Canvas* canvas) {
    // Removing first keeps one entry per canvas and moves a canvas that registers again to the
    // end, which decides ties in sorting order.
    RemoveCanvas(canvas);
    m_canvases.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    // Entries whose canvas no longer exists are dropped on the same pass.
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
