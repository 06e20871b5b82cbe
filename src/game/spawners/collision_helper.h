#pragma once
// CollisionHelper: does a freshly spawned object overlap one of the objects already placed?
#include <vector>

#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

class CollisionHelper {
public:
    // True when target has no collider, or its collider penetrates the collider of an object of
    // objectsToCheck closer than distance (object positions); gone objects and target itself are skipped.
    static bool DoesIntersectWithOtherSpawnedObjects(const engine::SceneObject* target,
                                                     const std::vector<engine::Ref<engine::SceneObject>>& objectsToCheck, float distance);
};
