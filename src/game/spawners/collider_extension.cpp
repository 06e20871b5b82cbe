/*
 * Picks random points inside a sphere collider or a bounding box, drawing from the engine's random
 * generator. A null sphere is logged and gives the world origin.
 */
#include "game/spawners/collider_extension.h"

#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/scene/transform.h"

// The collider's centre offset is not used: points are around the transform's position.
glm::vec3 ColliderExtension::RandomPointInSphere(const engine::SphereCollider* sphere) {
    if (!sphere) {
        engine::Log::Error("ColliderExtension.RandomPointInSphere: no sphere collider given");
        return glm::vec3(0.0f);
    }
    const engine::Transform* t = sphere->transform();
    // A unit-sphere point is scaled and then moved to the transform: radius 0.5 at local x scale 4
    // gives points up to 2 units away.
    return t->position() + engine::Random::insideUnitSphere() * (sphere->radius() * t->localScale().x);
}

glm::vec3 ColliderExtension::RandomPointInBounds(const engine::Bounds& bounds) {
    glm::vec3 lo = bounds.min(), hi = bounds.max();
    // Each axis is drawn on its own between the box's two corners.
    float x = engine::Random::Range(lo.x, hi.x);
    float y = engine::Random::Range(lo.y, hi.y);
    float z = engine::Random::Range(lo.z, hi.z);
    return {x, y, z};
}
