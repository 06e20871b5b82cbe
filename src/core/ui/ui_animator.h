#pragma once
// UIAnimator: named, callable animations over the engine Animator on a UI (or any) object.
// PlayAnimation plays one of its states and reports when that state has played its first pass;
// relative states move the object by the clip's offset from where it stood when the play began.
//   m_uiAnimator->PlayAnimation("Outro", [this] { engine::Destroy(gameObject()); });
// Content: {"type": "UIAnimator", "m_animStates": [{"animationName": "On"}, {"animationName": "SlideOn"}]}
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "core/base_behaviour.h"
#include "core/ui/ui_anim_state.h"
#include "platform/animation/animator.h"
#include "platform/scene/ref.h"

namespace TBCore::UI {

class UIAnimator : public BaseBehaviour {
public:
    using UIAnimState = TBCore::UI::UIAnimState;
    using Action = std::function<void()>;

    // Plays a named state from startTime (normalized); onFinished runs once after its first pass.
    // Does nothing (false) with no or a disabled animator, an inactive object, an unknown name, or
    // with checkIsPlayingFirst when the animator already shows that state.
    bool PlayAnimation(std::string_view animationName, Action onFinished = nullptr, float startTime = 0.0f,
                       bool checkIsPlayingFirst = false);
    void PlayAnimationNamed(std::string animationName) { PlayAnimation(animationName); }  // designer-bound form
    bool HasAnimationStateWithName(std::string_view animationName) const;
    std::string GetCurrentAnim() const;                          // the active state's name, "" when none
    const std::vector<UIAnimState>& GetAnimationList() const { return m_animStates; }
    void AddState(std::string animationName);                    // appended unless a state has that name
    void AddState(UIAnimState state);                            // the same, with its position flags
    void ChangeAnimaState(int index, std::string animationName); // renames it (hash recomputed on use)

    void SetAnimator(engine::Animator* animator) { m_animator = animator; }
    engine::Animator* GetAnimator() const { return m_animator.get(); }
    void SetAnimatorSpeed(float speed);                          // the animator's playback speed
    void StopAnimator();                                         // disables the animator
    void AnimationFinished();                                    // runs a pending finished callback (animation events)

    bool activeAnimHasFinished() const { return m_activeAnimHasFinished; }
    float currentClipTime() const { return m_currentClipTime; }  // normalized time of the animator's state
    glm::vec3 startPosition() const { return m_startPosition; }  // local position when the play began
    void setUseFirstFrameHack(bool b) { m_useFirstFrameHack = b; }
    void setContinueAnimationOnEnable(bool b) { m_continueAnimationOnEnable = b; }
    void setTurnOnAnimatorOnEnable(bool b) { m_turnOnAnimatorOnEnable = b; }

    void Awake() override;       // the object's own animator unless one was set
    void OnEnable() override;    // animator on (m_turnOnAnimatorOnEnable), active state resumed
    void OnDisable() override;   // animator off
    void Start() override;       // first-frame hack: the animator advanced by 0.02 s
    void Update() override;      // state tracking and the finish test
    void LateUpdate() override;  // relative and blended positions, after the animator's pose
    static void Reflect(engine::TypeBuilder<UIAnimator>& t);

private:
    UIAnimState* FindState(std::string_view name);
    UIAnimState* FindState(int nameHash);
    void Activate(const UIAnimState& state);
    bool AnimatedLocalPosition(glm::vec3& animated, bool axes[3]) const;
    void CallFinished();

    std::vector<UIAnimState> m_animStates;
    engine::Ref<engine::Animator> m_animator;
    bool m_useFirstFrameHack = false;
    bool m_continueAnimationOnEnable = true;
    bool m_turnOnAnimatorOnEnable = true;
    glm::vec3 m_startPosition{0.0f};
    bool m_animStarted = false;
    Action m_animFinishedCallback;
    UIAnimState m_activeUIAnimState;
    bool m_hasActive = false;
    UIAnimState m_incomingUIAnimState;
    bool m_hasIncoming = false;
    bool m_activeAnimHasFinished = true;
    float m_currentClipTime = 0.0f;
    bool m_isOverrideFirstPosition = false;
    bool m_isRelativePosition = false;
};

}  // namespace TBCore::UI
