/*
 * Forwards the 3D physics service's calls to the BulletWorld it owns, adding no logic of its own
 * beyond handing the frame clock's accumulator and delta to the capture of moves at the end of a
 * frame.
 */
#include "platform/physics/physics_world.h"

#include "platform/physics/detail/bullet_world.h"
#include "platform/runtime/engine_hub.h"

namespace engine {
namespace {
// Runs during static initialisation; the constant exists only to give the call a place to stand.
const bool s_registered = RegisterSystemFactory(kPhysicsSystem, [](EngineHub& e) { return std::make_unique<PhysicsWorld>(e); });
}  // namespace

PhysicsWorld::PhysicsWorld(EngineHub&) : m_world(std::make_unique<BulletWorld>()) {}
// Defined here because the header only forward-declares BulletWorld, and unique_ptr needs the
// complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// Exists is asked first, so without an engine the result is null and Current is not reached.
PhysicsWorld* PhysicsWorld::Get() { return EngineHub::Exists() ? EngineHub::Current().GetSystem<PhysicsWorld>() : nullptr; }

glm::vec3 PhysicsWorld::gravity() const { return m_world->gravity(); }
void PhysicsWorld::setGravity(const glm::vec3& g) { m_world->setGravity(g); }
int PhysicsWorld::subSteps() const { return m_world->subSteps(); }
void PhysicsWorld::setSubSteps(int steps) { m_world->setSubSteps(steps); }
int PhysicsWorld::bodyCount() const { return m_world->bodyCount(); }
int PhysicsWorld::contactPairCount() const { return m_world->pairCount(); }
int PhysicsWorld::manifoldCount() const { return m_world->manifoldCount(); }
void PhysicsWorld::PhysicsStep(float fixedDelta) { m_world->Step(fixedDelta); }
void PhysicsWorld::SyncTransforms() { m_world->Sync(); }
void PhysicsWorld::setTrace(std::ostream* out) { m_world->setTrace(out); }
void PhysicsWorld::BeginFrame() { m_world->MarkJumps(); }
void PhysicsWorld::EndOfFrame() {
    const FrameClock& clock = EngineHub::Current().clock();
    m_world->CaptureMoves(clock.fixedAccumulator, clock.delta);
}

}  // namespace engine
