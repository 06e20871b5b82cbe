/*
 * Copies an object tree in two steps: ObjectCopier::CopyTree builds the copy while filling a
 * CopyContext, then Place takes it over with a parent and an optional pose. Null pose pointers
 * leave the local pose as copied. A null original is logged and gives null.
 */
#include "platform/content/instantiate.h"

#include "platform/content/detail/object_copier.h"
#include "platform/runtime/log.h"

namespace engine {

SceneObject* Instantiate(const SceneObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: the object to copy is null");
        return nullptr;
    }
    CopyContext ctx;
    auto copy = ObjectCopier::CopyTree(original, ctx);
    // Without a parent the flag has no effect.
    if (worldPositionStays && parent) {
        glm::vec3 p = original->transform()->position();
        glm::quat r = original->transform()->rotation();
        return ObjectCopier::Place(std::move(copy), parent, &p, &r);
    }
    return ObjectCopier::Place(std::move(copy), parent, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject* original, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the object to copy is null");
        return nullptr;
    }
    CopyContext ctx;
    return ObjectCopier::Place(ObjectCopier::CopyTree(original, ctx), parent, &position, &rotation);
}

Component* InstantiateComponent(const Component* original, Transform* parent, const glm::vec3* position, const glm::quat* rotation) {
    if (!original || !original->gameObject()) {
        Log::Error("Instantiate: the component to copy is null");
        return nullptr;
    }
    CopyContext ctx;
    auto copy = ObjectCopier::CopyTree(original->gameObject(), ctx);
    // Copying filled ctx with original-to-copy pairs, so this finds the twin of the component; an
    // unmapped one comes back unchanged, which the return below turns into null.
    auto* result = static_cast<Component*>(ctx.Remap(const_cast<Component*>(original)));
    ObjectCopier::Place(std::move(copy), parent, position, rotation);
    return result == original ? nullptr : result;
}

}  // namespace engine
