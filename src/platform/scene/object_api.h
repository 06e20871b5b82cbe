#pragma once
// Destroying and finding objects: Destroy is deferred to the end of the frame. (Copies: content/instantiate.h.)
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/scene/scene_object.h"

namespace engine {

void Destroy(Object* object);            // object or component, at the end of this frame
void Destroy(Object* object, float delaySeconds);  // after that much game time
void DestroyImmediate(Object* object);   // at once (tests and tools)
void DontDestroyOnLoad(SceneObject* object);  // the object's root survives single scene loads

template <class T> T* FindObjectOfType(bool includeInactive = false);
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// Walks the objects of every loaded scene (templates excluded), depth first.
void ForEachSceneObject(bool includeInactive, const std::function<bool(SceneObject*)>& visit);

template <class T>
T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    ForEachSceneObject(includeInactive, [&](SceneObject* o) {
        if constexpr (std::is_same_v<T, SceneObject>) found = o;
        else found = o->GetComponent<T>();
        if (found && !includeInactive) {
            if constexpr (!std::is_same_v<T, SceneObject>) {
                if (!found->isActiveAndEnabled() && !std::is_same_v<T, Transform>) found = nullptr;
            }
        }
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    ForEachSceneObject(includeInactive, [&](SceneObject* o) {
        for (T* c : o->GetComponents<T>())
            if (includeInactive || c->isActiveAndEnabled()) out.push_back(c);
        return false;
    });
    return out;
}

}  // namespace engine
