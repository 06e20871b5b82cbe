#pragma once
// An engine service that takes part in the frame loop (physics, UI events, animation, audio, render).
// The engine calls the hooks of every installed system, in installation order, at these points.

#include <functional>
#include <memory>

namespace engine {

class EngineHub;

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void BeginFrame() {}                     // 1. start of frame, before input
    virtual void SampleInput() {}                    // 1. start of frame
    virtual void PhysicsStep(float fixedDelta) {}    // 2. after FixedUpdate of one fixed step
    virtual void BeforeUpdate() {}                   // 3. before Update (UI pointer events)
    virtual void Animate(float deltaTime) {}         // 5. after routines, before LateUpdate
    virtual void AfterLateUpdate(float deltaTime) {} // 5. after LateUpdate (audio advance)
    virtual void Render() {}                         // 6. draw
    virtual void EndOfFrame() {}                     // 7. after deferred destroys and loads
};

// Order in which the standard services are installed in every engine (lower first).
enum SystemOrder { kInputSystem = 10, kPhysicsSystem = 20, kUiSystem = 30, kAnimationSystem = 40, kAudioSystem = 50, kRenderSystem = 60 };

// Each service registers a factory once (at start-up); every new engine installs them in order.
// The factory looks at hub.config().headless to choose its backend; it may return null.
using SystemFactory = std::function<std::unique_ptr<FrameSystem>(EngineHub&)>;
bool RegisterSystemFactory(int order, SystemFactory factory);

}  // namespace engine
