/*
 * Tests one object against a list in two stages: a cheap cut on the distance between object
 * positions, then a penetration query on the colliders that are left. The first overlap found ends
 * the search.
 */
#include "game/spawners/collision_helper.h"

#include <glm/geometric.hpp>

#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/runtime/log.h"

bool CollisionHelper::DoesIntersectWithOtherSpawnedObjects(const engine::SceneObject* target,
                                                           const std::vector<engine::Ref<engine::SceneObject>>& objectsToCheck, float distance) {
    const engine::Collider* own = target ? target->GetComponent<engine::Collider>() : nullptr;
    if (!own) return true;
    const engine::Transform* t = target->transform();
    for (const auto& ref : objectsToCheck) {
        const engine::SceneObject* other = ref.get();
        if (!other || other == target) continue;
        glm::vec3 offset = other->transform()->position() - t->position();
        // Both sides are squared, which spares a square root: with distance 3, an offset of (2, 0,
        // 2) gives 8 < 9 and goes on to the collider test, while (3, 0, 0) gives 9 and is skipped.
        if (glm::dot(offset, offset) >= distance * distance) continue;
        const engine::Collider* collider = other->GetComponent<engine::Collider>();
        if (!collider) continue;
        // A non-convex mesh is logged and passed over, so overlapping it does not make the result
        // true.
        if (auto* mesh = dynamic_cast<const engine::MeshCollider*>(collider); mesh && !mesh->convex()) {
            engine::Log::Error("Overlapping will happen. {} needs a convex mesh collider", other->name());
            continue;
        }
        glm::vec3 direction;
        float depth = 0.0f;
        const engine::Transform* o = other->transform();
        if (engine::Physics::ComputePenetration(own, t->position(), t->rotation(), collider, o->position(), o->rotation(), &direction, &depth))
            return true;
    }
    return false;
}
