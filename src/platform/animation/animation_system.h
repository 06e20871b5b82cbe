#pragma once
// AnimationSystem: the frame service that advances every enabled animator of an active object
// once per frame (after routines, before LateUpdate): time, pose, then the events passed.
// Animators join its list when enabled and leave it when disabled or destroyed.
#include <vector>

#include "platform/runtime/frame_system.h"

namespace engine {

class Animator;
class EngineHub;

class AnimationSystem final : public FrameSystem {
public:
    explicit AnimationSystem(EngineHub& engine) : m_engine(engine) {}
    static AnimationSystem* Get();  // the running engine's, or null

    void Animate(float deltaTime) override;       // Normal (scaled time) and UnscaledTime animators
    void PhysicsStep(float fixedDelta) override;  // AnimatePhysics animators, once per fixed step
    int animatorCount() const;                    // animators in the list

private:
    friend class Animator;
    void Add(Animator* animator);                 // idempotent
    void Remove(Animator* animator);              // idempotent; safe while the list is being walked
    enum class Pass { Frame, Physics };
    void Run(Pass pass, float scaledDelta, float unscaledDelta);
    void Compact();

    EngineHub& m_engine;
    std::vector<Animator*> m_animators;  // null where one left during a walk
    bool m_holes = false;
    int m_walking = 0;
};

}  // namespace engine
