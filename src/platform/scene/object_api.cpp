/*
 * Copies, destroys and searches objects on top of the world. A copy is built detached by
 * ObjectCopier, then Place links it into a hierarchy, poses it and only then activates it.
 * Destruction is passed on to the world, and the searches in the header are built on the walk at
 * the end.
 */
#include "platform/scene/object_api.h"

#include "platform/content/object_copier.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

// Takes over the copy and returns a plain pointer; the parent or the scene owns it from then on.
// The pose applies only when both parts are given.
SceneObject* Place(std::unique_ptr<SceneObject> copy, Transform* parent, const glm::vec3* position, const glm::quat* rotation) {
    SceneObject* o = copy.get();
    // A parent being torn down can't take new children, so the copy becomes a root of the active
    // scene.
    if (parent && parent->gameObject()->pendingDestroyDone) parent = nullptr;
    if (parent) {
        parent->gameObject()->AdoptChild(std::move(copy));
    } else {
        World& w = World::Get();
        Scene* scene = w.activeScene() ? w.activeScene() : w.CreateScene("Untitled");
        o->SetSceneRecursive(scene);
        scene->roots().push_back(std::move(copy));
    }
    // The pose comes after the parent is linked, as it is a world pose, and before
    // RefreshActiveState, so that Awake and OnEnable already see it.
    if (position && rotation) o->transform()->SetPositionAndRotation(*position, *rotation);
    else o->transform()->MarkChanged();
    o->RefreshActiveState();
    return o;
}

}  // namespace

SceneObject* Instantiate(const SceneObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: the object to copy is null");
        return nullptr;
    }
    CopyContext ctx;
    auto copy = ObjectCopier::CopyTree(original, ctx);
    // Only position and rotation are carried over, not the world scale. Without a parent the flag
    // has no effect.
    if (worldPositionStays && parent) {
        glm::vec3 p = original->transform()->position();
        glm::quat r = original->transform()->rotation();
        return Place(std::move(copy), parent, &p, &r);
    }
    return Place(std::move(copy), parent, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject* original, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the object to copy is null");
        return nullptr;
    }
    CopyContext ctx;
    return Place(ObjectCopier::CopyTree(original, ctx), parent, &position, &rotation);
}

Component* InstantiateComponent(const Component* original, Transform* parent, const glm::vec3* position, const glm::quat* rotation) {
    if (!original || !original->gameObject()) {
        Log::Error("Instantiate: the component to copy is null");
        return nullptr;
    }
    CopyContext ctx;
    auto copy = ObjectCopier::CopyTree(original->gameObject(), ctx);
    // Looks up which component of the copy stands for the original one.
    auto* result = static_cast<Component*>(ctx.Remap(const_cast<Component*>(original)));
    Place(std::move(copy), parent, position, rotation);
    // Getting the original back means it has no counterpart; null keeps the caller from changing
    // the original by mistake.
    return result == original ? nullptr : result;
}

void Destroy(Object* object) { World::Get().Destroy(object); }
void Destroy(Object* object, float delaySeconds) { World::Get().Destroy(object, delaySeconds); }
void DestroyImmediate(Object* object) { World::Get().DestroyImmediate(object); }

void DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    // Scenes own only roots, so the whole tree moves with its root.
    SceneObject* root = object->transform()->root()->gameObject();
    World& w = World::Get();
    if (root->scene() == w.survivors()) return;
    root->MoveTo(nullptr, w.survivors());
}

void ForEachSceneObject(bool includeInactive, const std::function<bool(SceneObject*)>& visit) {
    // True means stop, and is passed up through each level of the recursion.
    std::function<bool(SceneObject*)> walk = [&](SceneObject* o) {
        // Nothing below an inactive object can be active, so its whole subtree is skipped.
        if (!includeInactive && !o->activeInHierarchy()) return false;
        if (o->pendingDestroyDone) return false;
        if (visit(o)) return true;
        // Indexed, because a visitor that adds a child may reallocate the list.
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
