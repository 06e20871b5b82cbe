/*
 * Passes destruction on to the current engine's World and walks the object trees for the find
 * functions. A walk takes the loaded scenes first and the survivors last, and the visitor ends it
 * by returning true.
 */
#include "platform/scene/object_api.h"

#include "platform/scene/detail/scene_link.h"
#include "platform/scene/detail/world.h"
#include "platform/scene/scene.h"

namespace engine {

void Destroy(Object* object) { World::Get().Destroy(object); }
void Destroy(Object* object, float delaySeconds) { World::Get().Destroy(object, delaySeconds); }
void DestroyImmediate(Object* object) { World::Get().DestroyImmediate(object); }

void DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    SceneObject* root = object->transform()->root()->gameObject();
    World& w = World::Get();
    // A root already among the survivors stays put; moving it again would shift it to the end of
    // their list.
    if (root->scene() == w.survivors()) return;
    SceneLink::MoveTo(root, nullptr, w.survivors());
}

namespace {
// Depth first from o; true when the visit asked to stop.
bool WalkTree(SceneObject* o, bool includeInactive, const std::function<bool(SceneObject*)>& visit) {
    // Skipping the whole branch loses nothing, since no object below an inactive one is active in
    // the hierarchy.
    if (!includeInactive && !o->activeInHierarchy()) return false;
    if (SceneLink::TornDown(o)) return false;
    if (visit(o)) return true;
    // Index and size are read afresh on each step because the visit may change the child list,
    // which would invalidate an iterator.
    for (size_t i = 0; i < o->children().size(); ++i)
        if (WalkTree(o->children()[i].get(), includeInactive, visit)) return true;
    return false;
}
}  // namespace

void ForEachSceneObject(bool includeInactive, const std::function<bool(SceneObject*)>& visit) {
    World& w = World::Get();
    for (const auto& scene : w.scenes()) {
        if (!scene->isLoaded()) continue;
        for (size_t i = 0; i < SceneLink::Roots(scene.get()).size(); ++i)
            if (WalkTree(SceneLink::Roots(scene.get())[i].get(), includeInactive, visit)) return;
    }
    for (size_t i = 0; i < SceneLink::Roots(w.survivors()).size(); ++i)
        if (WalkTree(SceneLink::Roots(w.survivors())[i].get(), includeInactive, visit)) return;
}

}  // namespace engine
