#pragma once
// GetComponentInSelfOrFirstParent: the T on the object itself, else the first T going up its parents.
#include "platform/scene/scene_object.h"

namespace TBCore::Extensions {

class GameObjectExtensions {
public:
    template <class T> static T* GetComponentInSelfOrFirstParent(const engine::SceneObject* object) {
        for (const engine::SceneObject* at = object; at; at = at->parentObject())
            if (T* found = at->GetComponent<T>()) return found;
        return nullptr;
    }
};

}  // namespace TBCore::Extensions
