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
    if (root->scene() == w.survivors()) return;
    SceneLink::MoveTo(root, nullptr, w.survivors());
}

void ForEachSceneObject(bool includeInactive, const std::function<bool(SceneObject*)>& visit) {
    std::function<bool(SceneObject*)> walk = [&](SceneObject* o) {
        if (!includeInactive && !o->activeInHierarchy()) return false;
        if (SceneLink::TornDown(o)) return false;
        if (visit(o)) return true;
        for (size_t i = 0; i < o->children().size(); ++i)
            if (walk(o->children()[i].get())) return true;
        return false;
    };
    World& w = World::Get();
    for (const auto& scene : w.scenes()) {
        if (!scene->isLoaded()) continue;
        for (size_t i = 0; i < SceneLink::Roots(scene.get()).size(); ++i)
            if (walk(SceneLink::Roots(scene.get())[i].get())) return;
    }
    for (size_t i = 0; i < SceneLink::Roots(w.survivors()).size(); ++i)
        if (walk(SceneLink::Roots(w.survivors())[i].get())) return;
}

}  // namespace engine
