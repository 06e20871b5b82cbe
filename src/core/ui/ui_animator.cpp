/*
 * Tracks which named state the engine animator is in and reports the end of its first pass.
 * PlayAnimation stores the request as the incoming state; Update makes it active once the animator
 * has reached it, then watches for its end and runs the finished callback. LateUpdate corrects the
 * position for relative and blended states, using the start position PlayAnimation saved. The
 * incoming and active states are copies of list entries, so later edits to the list do not reach
 * them.
 */
#include "core/ui/ui_animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/animation/animator_controller.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

ENGINE_REGISTER_TYPE(TBCore::UI::UIAnimator, "UIAnimator");

namespace TBCore::UI {

void UIAnimator::Reflect(engine::TypeBuilder<UIAnimator>& t) {
    t.Base<BaseBehaviour>()
        .Field("m_animStates", &UIAnimator::m_animStates)
        .Field("m_animator", &UIAnimator::m_animator)
        .Field("m_useFirstFrameHack", &UIAnimator::m_useFirstFrameHack)
        .Field("m_continueAnimationOnEnable", &UIAnimator::m_continueAnimationOnEnable)
        .Field("m_turnOnAnimatorOnEnable", &UIAnimator::m_turnOnAnimatorOnEnable)
        .Method("PlayAnimation", &UIAnimator::PlayAnimationNamed)
        .Method("AnimationFinished", &UIAnimator::AnimationFinished)
        .Method("StopAnimator", &UIAnimator::StopAnimator)
        .Method("SetAnimatorSpeed", &UIAnimator::SetAnimatorSpeed);
}

// ---- states ----

UIAnimState* UIAnimator::FindState(std::string_view name) {
    for (UIAnimState& s : m_animStates)
        if (s.animationName == name) return &s;
    return nullptr;
}

// Compares cached hashes, computing missing ones on the way. The returned pointer goes into
// m_animStates, so it holds only until the list grows.
UIAnimState* UIAnimator::FindState(int nameHash) {
    for (UIAnimState& s : m_animStates)
        if (s.NameHash() == nameHash) return &s;
    return nullptr;
}

bool UIAnimator::HasAnimationStateWithName(std::string_view name) const {
    return std::any_of(m_animStates.begin(), m_animStates.end(), [name](const UIAnimState& s) { return s.animationName == name; });
}

std::string UIAnimator::GetCurrentAnim() const { return m_hasActive ? m_activeUIAnimState.animationName : std::string(); }

void UIAnimator::AddState(std::string name) { AddState(UIAnimState{.animationName = std::move(name)}); }

void UIAnimator::AddState(UIAnimState state) {
    if (HasAnimationStateWithName(state.animationName)) return;
    // The caller's struct may carry a hash computed for another name, so it is computed afresh on
    // first use.
    state.animationNameHash = -1;
    m_animStates.push_back(std::move(state));
}

void UIAnimator::ChangeAnimaState(int index, std::string name) {
    if (index < 0 || index >= static_cast<int>(m_animStates.size())) {
        engine::Log::Error("UIAnimator on \"{}\": no state at index {} to rename to \"{}\" ({} states)", gameObject()->name(), index, name,
                           m_animStates.size());
        return;
    }
    m_animStates[index].animationName = std::move(name);
    m_animStates[index].animationNameHash = -1;
}

// ---- animator ----

void UIAnimator::SetAnimatorSpeed(float speed) {
    if (engine::Animator* a = m_animator.get()) a->setSpeed(speed);
}

void UIAnimator::StopAnimator() {
    if (engine::Animator* a = m_animator.get()) a->setEnabled(false);
}

// ---- playing ----

bool UIAnimator::PlayAnimation(std::string_view name, Action onFinished, float startTime, bool checkIsPlayingFirst) {
    // Each refusal below comes before any member changes: an earlier callback stays pending and
    // onFinished is not run. PopUpBase::Close relies on the false result to finish closing by
    // itself.
    engine::Animator* animator = m_animator.get();
    if (!animator) {
        engine::Log::Error("UIAnimator on \"{}\": no animator to play \"{}\" on", gameObject()->name(), name);
        return false;
    }
    if (!animator->enabled()) return false;
    if (checkIsPlayingFirst && animator->GetCurrentAnimatorStateInfo(0).IsName(name)) return false;
    if (!gameObject()->activeInHierarchy()) return false;
    UIAnimState* state = FindState(name);
    if (!state) {
        engine::Log::Error("UIAnimator on \"{}\": no state named \"{}\" in its list", gameObject()->name(), name);
        return false;
    }
    // A copy, since the list may be changed while the request waits for the animator.
    m_incomingUIAnimState = *state;
    m_hasIncoming = true;
    m_animFinishedCallback = std::move(onFinished);  // a pending one is dropped
    // Read before the new state moves the object; relative and blended positions are both measured
    // from here.
    m_startPosition = transform()->localPosition();
    m_isRelativePosition = state->isPositionRelative;
    m_isOverrideFirstPosition = state->overrideFirstPosition;
    animator->Play(state->NameHash(), 0, startTime);
    m_currentClipTime = 0.0f;
    // Until Update sees the animator in the new state, LateUpdate keeps a blend at its start,
    // whatever time the animator reports.
    m_animStarted = false;
    return true;
}

// Leaves m_startPosition alone, so a state the animator enters by itself uses the position saved
// by the last PlayAnimation, or zero if there was none.
void UIAnimator::Activate(const UIAnimState& state) {
    m_activeUIAnimState = state;
    m_hasActive = true;
    m_isRelativePosition = state.isPositionRelative;
    m_isOverrideFirstPosition = state.overrideFirstPosition;
    m_activeAnimHasFinished = false;
    m_animStarted = true;
}

// An animation event may report the end before Update does. The callback is used up here, so
// Update's later finish test finds none and it runs once.
void UIAnimator::AnimationFinished() { CallFinished(); }

void UIAnimator::CallFinished() {
    if (!m_animFinishedCallback) return;
    // Moved out before the call, because the callback may start another animation and store a new
    // callback, which must not be cleared afterwards. No member is touched after the call, as it
    // may also destroy this component.
    Action callback = std::move(m_animFinishedCallback);
    m_animFinishedCallback = nullptr;
    callback();
}

// ---- per frame ----

void UIAnimator::Update() {
    engine::Animator* animator = m_animator.get();
    if (!animator) return;
    engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    m_currentClipTime = info.normalizedTime;
    if (!info.valid) return;

    // While a request waits, the animator may still show the old state. Going on to the finish
    // test could take that state's end for the new one's and run the new callback too early.
    if (m_hasIncoming) {
        // A requested state becomes the active one once the animator is in it; nothing else this frame.
        if (info.shortNameHash == m_incomingUIAnimState.NameHash()) {
            Activate(m_incomingUIAnimState);
            m_hasIncoming = false;
        }
        return;
    }

    if (m_hasActive && !m_activeAnimHasFinished) {
        bool zeroLength = info.length <= std::numeric_limits<float>::denorm_min();
        bool leftState = info.shortNameHash != m_activeUIAnimState.NameHash();
        // Leaving the state early counts as finished too, so a waiting callback is not lost when a
        // transition cuts the clip short. A looping state finishes at the end of its first pass,
        // at normalized time 1.
        if (zeroLength || leftState || info.normalizedTime >= 1.0f) {
            m_activeAnimHasFinished = true;
            engine::Ref<UIAnimator> self(this);
            CallFinished();
            // The callback may have played another state, or destroyed this component.
            if (!self || m_hasIncoming) return;
            animator = m_animator.get();
            if (!animator) return;
            // Read again, since the callback may have changed the animator or its state.
            info = animator->GetCurrentAnimatorStateInfo(0);
            if (!info.valid) return;
        }
    }

    // A named state the animator entered by itself (an opening "Intro", a state's next) is tracked too.
    if (!m_hasActive || info.shortNameHash != m_activeUIAnimState.NameHash())
        if (UIAnimState* state = FindState(info.shortNameHash)) Activate(*state);
}

// The current clip's own-object position curves at the animator's time: the position the animation
// shows. Axes without a curve are not animated (axes[i] false).
bool UIAnimator::AnimatedLocalPosition(glm::vec3& animated, bool axes[3]) const {
    engine::Animator* animator = m_animator.get();
    engine::AnimatorController* controller = animator ? animator->runtimeAnimatorController() : nullptr;
    if (!controller) return false;
    engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    const engine::AnimatorState* state = controller->state(controller->FindState(info.shortNameHash));
    const engine::AnimationClip* clip = state ? state->clip.get() : nullptr;
    if (!clip) return false;
    double length = clip->length();
    double time = 0.0;
    if (length > 0.0) {
        time = static_cast<double>(info.normalizedTime) * length;
        // With a 2 s clip at normalized time 1.25, time is 2.5 s: a looping state wraps to 0.5 s,
        // any other holds at 2 s. A negative time, as in reverse play, wraps up from the end: -0.5
        // s becomes 1.5 s.
        if (state->loops()) {
            time = std::fmod(time, length);
            if (time < 0.0) time += length;
        } else {
            time = std::clamp(time, 0.0, length);
        }
    }
    bool any = false;
    for (const engine::ClipCurve& c : clip->curves()) {
        // A curve with a path belongs to another object below this one.
        if (!c.path.empty()) continue;
        int axis = c.target.channel == engine::AnimationBindings::Channel::PositionX   ? 0
                   : c.target.channel == engine::AnimationBindings::Channel::PositionY ? 1
                   : c.target.channel == engine::AnimationBindings::Channel::PositionZ ? 2
                                                                                       : -1;
        if (axis < 0) continue;
        animated[axis] = c.curve.Evaluate(static_cast<float>(time));
        axes[axis] = true;
        any = true;
    }
    return any;
}

void UIAnimator::LateUpdate() {
    if (!m_isRelativePosition && !m_isOverrideFirstPosition) return;
    glm::vec3 animated{0.0f};
    bool axes[3] = {false, false, false};
    if (!AnimatedLocalPosition(animated, axes)) return;
    glm::vec3 p = transform()->localPosition();
    // Computed from the curve and the saved start rather than added to the current position, so
    // the offset does not build up over frames. A start of 100 and a curve value of 20 give 120.
    if (m_isRelativePosition) {
        for (int i = 0; i < 3; ++i)
            if (axes[i]) p[i] = animated[i] + m_startPosition[i];
    } else {
        // From where the object stood to the animated position over the first pass.
        float t = m_animStarted ? std::clamp(m_animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1.0f) : 0.0f;
        // With a start of 100 and an animated value of 20, t = 0.25 gives 20 + 80 * 0.75 = 80; at
        // t = 1 the object is exactly where the clip puts it.
        for (int i = 0; i < 3; ++i)
            if (axes[i]) p[i] = animated[i] + (m_startPosition[i] - animated[i]) * (1.0f - t);
    }
    if (p != transform()->localPosition()) transform()->setLocalPosition(p);
}

// ---- lifecycle ----

void UIAnimator::Awake() {
    if (!m_animator) m_animator = GetComponent<engine::Animator>();
}

void UIAnimator::OnEnable() {
    engine::Animator* animator = m_animator.get();
    if (!animator) return;
    animator->setEnabled(m_turnOnAnimatorOnEnable);
    // m_currentClipTime is the normalized time the last Update saw, so the state goes on from
    // there instead of restarting.
    if (m_hasActive && m_continueAnimationOnEnable) animator->Play(m_activeUIAnimState.NameHash(), 0, m_currentClipTime);
}

void UIAnimator::OnDisable() {
    if (engine::Animator* animator = m_animator.get()) animator->setEnabled(false);
}

void UIAnimator::Start() {
    if (m_useFirstFrameHack)
        if (engine::Animator* animator = m_animator.get()) animator->Update(0.02f);
}

}  // namespace TBCore::UI
