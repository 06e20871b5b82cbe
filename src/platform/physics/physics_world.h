#pragma once
// PhysicsWorld: the 3D physics service (Bullet underneath). Every engine installs one. On each physics
// step it pushes transforms moved by code, simulates, writes dynamic poses back, then reports trigger
// and collision enter / stay / exit to the behaviours of both sides.
#include <glm/vec3.hpp>
#include <iosfwd>
#include <memory>

#include "platform/runtime/frame_system.h"

namespace engine {

class BulletWorld;
class EngineHub;

class PhysicsWorld final : public FrameSystem {
public:
    explicit PhysicsWorld(EngineHub& engine);
    ~PhysicsWorld() override;
    static PhysicsWorld* Get();              // the running engine's, or null

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);
    int subSteps() const;
    void setSubSteps(int steps);             // 1 to 8 simulation steps per physics step
    int bodyCount() const;                   // bodies in the simulation (after the last sync)
    int contactPairCount() const;            // trigger and collision pairs touching now

    void PhysicsStep(float fixedDelta) override;
    void BeginFrame() override;              // kinematic moves made between frames apply at once
    void EndOfFrame() override;              // records the frame's kinematic moves for the next steps
    void SyncTransforms();                   // push moved transforms and rebuilt shapes now
    // Writes every body's simulated state after each step (null: stop), for comparing two runs:
    // "step N dt" then per body "id px py pz qx qy qz qw vx vy vz wx wy wz name", shortest exact digits.
    void setTrace(std::ostream* out);
    int manifoldCount() const;               // contact manifolds the simulation keeps now

private:
    friend class SimulationLink;
    std::unique_ptr<BulletWorld> m_world;
};

}  // namespace engine
