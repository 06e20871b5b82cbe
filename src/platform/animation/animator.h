#pragma once
// Animator: plays the states of an AnimatorController on its object and the children below it.
// The animation system advances it every frame by delta time x speed (scaled time unless
// updateMode is UnscaledTime); a disabled animator, or one at speed 0, stays where it is, and
// an animator keeps its state and time while disabled or inactive.
// Content: {"type": "Animator", "controller": "asset:anim/Camera", "speed": 1, "updateMode": "UnscaledTime"}
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/animation/animator_state_info.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace engine {

struct AnimatorPlayback;

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };

class Animator : public Behaviour {
public:
    // Play's default time: start from 0, unless that state is already playing (then it goes on).
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator();
    ~Animator() override;
    static int StringToHash(std::string_view name);  // 32-bit FNV-1a of the name's bytes, as a signed int

    AnimatorController* runtimeAnimatorController() const { return m_controller.get(); }
    void setRuntimeAnimatorController(AnimatorController* controller);  // enters its default state
    float speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    AnimatorUpdateMode updateMode() const { return m_updateMode; }
    void setUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }

    void Play(std::string_view stateName, int layer = 0, float normalizedTime = kKeepTime);  // at once; pose at the next advance
    void Play(int stateNameHash, int layer = 0, float normalizedTime = kKeepTime);
    void PlayState(std::string stateName) { Play(stateName); }  // for designer-bound calls
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;  // layer 0 only
    bool HasState(int stateNameHash) const;
    int layerCount() const { return 1; }
    void Update(float deltaTime);  // manual advance (also while disabled): time, pose and events
    using Behaviour::Update;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<Animator>& t);

private:
    friend class AnimationSystem;
    struct PassedEvent {
        const AnimationClip* clip;
        const AnimationEvent* event;
    };
    const AnimatorState* CurrentState() const;
    const std::string& OwnerName() const;
    void EnsureState();
    void EnterState(int index, double clipTime);
    void Advance(double animatorDelta, std::vector<PassedEvent>& passed, std::vector<const AnimationClip*>& finished);
    void FireEvents(const std::vector<PassedEvent>& passed);
    double SampleTime(const AnimatorState* s) const;  // s: the current state
    void Step(float deltaTime);  // advance by deltaTime x speed, write the pose, fire the events passed

    Ref<AnimatorController> m_controller;
    float m_speed = 1.0f;
    AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
    bool m_applyRootMotion = false;  // read from content, not used
    std::unique_ptr<AnimatorPlayback> m_play;
    // Storage a step reuses (taken for the step and given back: an event may step it again).
    std::vector<PassedEvent> m_passed;
    std::vector<const AnimationClip*> m_finished;
    std::vector<const AnimationEvent*> m_clipEvents;  // one clip's events, within Advance
};

}  // namespace engine
