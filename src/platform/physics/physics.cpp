/*
 * Forwards physics settings and queries to the running simulation, which is looked up again on
 * every call. With no simulation, getters return defaults, setters do nothing and queries find
 * nothing, so callers need no check of their own. The layer matrix is the exception: it belongs to
 * the current hub's project and can be changed without a simulation.
 */
#include "platform/physics/physics.h"

#include "platform/physics/detail/bullet_world.h"
#include "platform/physics/detail/simulation_link.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/engine_hub.h"
#include "platform/scene/project_settings.h"

namespace engine {
namespace {
BulletWorld* Simulation() { return SimulationLink::Running(); }
}  // namespace

glm::vec3 Physics::gravity() {
    BulletWorld* w = Simulation();
    return w ? w->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::setGravity(const glm::vec3& g) {
    // A value set while nothing runs is dropped, not kept for a later simulation.
    if (BulletWorld* w = Simulation()) w->setGravity(g);
}

bool Physics::queriesHitTriggers() {
    BulletWorld* w = Simulation();
    return w ? w->hitTriggers : true;
}

void Physics::setQueriesHitTriggers(bool hit) {
    if (BulletWorld* w = Simulation()) w->hitTriggers = hit;
}

int Physics::solverSubSteps() {
    BulletWorld* w = Simulation();
    return w ? w->subSteps() : 1;
}

void Physics::setSolverSubSteps(int steps) {
    if (BulletWorld* w = Simulation()) w->setSubSteps(steps);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The project stores which layers do collide, so the flag is inverted on the way in and again
    // when read.
    if (EngineHub::Exists()) EngineHub::Current().project().SetLayersCollide(a, b, !ignore);
}

// Without a hub this is false, meaning the layers are not ignored.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return EngineHub::Exists() && !EngineHub::Current().project().LayersCollide(a, b); }

void Physics::SyncTransforms() {
    if (BulletWorld* w = Simulation()) w->Sync();
}

bool Physics::ComputePenetration(const Collider* a, const glm::vec3& positionA, const glm::quat& rotationA, const Collider* b,
                                 const glm::vec3& positionB, const glm::quat& rotationB, glm::vec3* direction, float* distance) {
    BulletWorld* w = Simulation();
    // With no simulation the call stops at w, and direction and distance are left unwritten.
    return w && w->Penetration(a, positionA, rotationA, b, positionB, rotationB, direction, distance);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit* hit, int layerMask) {
    BulletWorld* w = Simulation();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask) {
    BulletWorld* w = Simulation();
    return w ? w->RaycastAll(origin, direction, maxDistance, layerMask) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask) {
    BulletWorld* w = Simulation();
    return w ? w->OverlapSphere(center, radius, layerMask) : std::vector<Collider*>{};
}

// Builds the full overlap list just to see whether it is empty, so it costs as much as
// OverlapSphere and follows the same rules on touching and layers.
bool Physics::CheckSphere(const glm::vec3& center, float radius, int layerMask) { return !OverlapSphere(center, radius, layerMask).empty(); }

}  // namespace engine
