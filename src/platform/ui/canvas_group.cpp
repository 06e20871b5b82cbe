/*
 * Works out how the groups over a UI object affect its alpha, raycasts and interaction. The three
 * static queries share ForEachGroup, which starts at the object itself and climbs through its
 * parents. Results are not cached, so a changed value shows in the next query; the setters for
 * interactable and ignoreParentGroups also request a layout pass.
 */
#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/content/type_registry.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_system.h"

namespace engine {

ENGINE_REGISTER_TYPE(CanvasGroup, "CanvasGroup");

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::m_alpha)
        .Field("interactable", &CanvasGroup::m_interactable)
        .Field("blocksRaycasts", &CanvasGroup::m_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
}

float CanvasGroup::alpha() const { return std::clamp(m_alpha, 0.0f, 1.0f); }
void CanvasGroup::setAlpha(float a) { m_alpha = std::clamp(a, 0.0f, 1.0f); }

void CanvasGroup::setInteractable(bool b) {
    m_interactable = b;
    UiSystem::MarkLayoutDirty();
}

void CanvasGroup::setIgnoreParentGroups(bool b) {
    m_ignoreParentGroups = b;
    UiSystem::MarkLayoutDirty();
}

namespace {
// Visits the enabled groups over o, nearest first, until one ignores its parents; stops when visit says so.
template <class F>
void ForEachGroup(const SceneObject* o, F visit) {
    for (; o; o = o->parentObject())
        for (const auto& c : o->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            // The group is visited before its ignoreParentGroups is tested, so its own value still
            // counts.
            if (!visit(g) || g->ignoreParentGroups()) return;
        }
}
}  // namespace

float CanvasGroup::AlphaAt(const SceneObject* o) {
    float a = 1.0f;
    ForEachGroup(o, [&](CanvasGroup* g) {
        // Reflect binds the raw field, so the range is enforced here as well. Two groups at 0.5
        // give 0.25.
        a *= std::clamp(g->m_alpha, 0.0f, 1.0f);
        return true;
    });
    return a;
}

bool CanvasGroup::RaycastsAllowedAt(const SceneObject* o) {
    bool allowed = true;
    // The lambda returns the value it assigns, so the first false ends the walk and stays the
    // answer.
    ForEachGroup(o, [&](CanvasGroup* g) { return allowed = g->m_blocksRaycasts; });
    return allowed;
}

bool CanvasGroup::InteractionAllowedAt(const SceneObject* o) {
    bool allowed = true;
    ForEachGroup(o, [&](CanvasGroup* g) { return allowed = g->m_interactable; });
    return allowed;
}

}  // namespace engine
