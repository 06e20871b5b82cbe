#include "platform/scene/object_api.h"

#include "platform/scene/scene.h"
#include "platform/scene/detail/world.h"

namespace engine {

void Destroy(Object* object) { World::Get().Destroy(object); }
void Destroy(Object* object, float delaySeconds) { World::Get().Destroy(object, delaySeconds); }
void DestroyImmediate(Object* object) { World::Get().DestroyImmediate(object); }

void DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    SceneObject* root = object->transform()->root()->gameObject();
    World& w = World::Get();
    if (root->scene() == w.survivors()) return;
    root->MoveTo(nullptr, w.survivors());
}

void ForEachSceneObject(bool includeInactive, const std::function<bool(SceneObject*)>& visit) {
    std::function<bool(SceneObject*)> walk = [&](SceneObject* o) {
        if (!includeInactive && !o->activeInHierarchy()) return false;
        if (o->pendingDestroyDone) return false;
        if (visit(o)) return true;
        for (size_t i = 0; i < o->children().size(); ++i)
            if (walk(o->children()[i].get())) return true;
        return false;
    };
    World& w = World::Get();
    for (const auto& scene : w.scenes()) {
        if (!scene->isLoaded()) continue;
        for (size_t i = 0; i < scene->roots().size(); ++i)
            if (walk(scene->roots()[i].get())) return;
    }
    for (size_t i = 0; i < w.survivors()->roots().size(); ++i)
        if (walk(w.survivors()->roots()[i].get())) return;
}

}  // namespace engine
