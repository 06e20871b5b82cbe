/*
 * Steps the registered animators, once per frame or once per physics step according to their
 * update mode. Each animator stores its slot in the list, which makes adding and removing quick.
 * Removal during a walk just empties the slot, and Compact closes the gaps once no walk is
 * running.
 */
#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/animation/detail/animator_playback.h"
#include "platform/runtime/engine_hub.h"

namespace engine {

static const bool s_registered = RegisterSystemFactory(kAnimationSystem, [](EngineHub& e) { return std::make_unique<AnimationSystem>(e); });

AnimationSystem* AnimationSystem::Get() { return EngineHub::Exists() ? EngineHub::Current().GetSystem<AnimationSystem>() : nullptr; }

void AnimationSystem::Animate(float deltaTime) { Run(Pass::Frame, deltaTime, m_engine.clock().unscaledDelta); }

void AnimationSystem::PhysicsStep(float fixedDelta) { Run(Pass::Physics, fixedDelta, fixedDelta); }

// m_walking is a counter, not a flag, so a Run started inside another leaves compaction to the
// outermost one.
void AnimationSystem::Run(Pass pass, float scaledDelta, float unscaledDelta) {
    ++m_walking;
    const size_t n = m_animators.size();  // animators added by events start next frame
    for (size_t i = 0; i < n; ++i) {
        // Read by index because an Add during Step may reallocate the vector.
        Animator* a = m_animators[i];
        if (!a) continue;
        AnimatorUpdateMode mode = a->updateMode();  // first: the other pass's animators are not looked at further
        if ((mode == AnimatorUpdateMode::AnimatePhysics) != (pass == Pass::Physics) || !a->isActiveAndEnabled()) continue;
        a->Step(mode == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta);
    }
    --m_walking;
    Compact();
}

void AnimationSystem::Add(Animator* animator) {
    // A slot of 0 or more means already listed, so adding twice has no effect.
    if (animator->m_play->systemSlot >= 0) return;
    animator->m_play->systemSlot = static_cast<int>(m_animators.size());
    m_animators.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
    int slot = animator->m_play->systemSlot;
    if (slot < 0 || slot >= static_cast<int>(m_animators.size()) || m_animators[slot] != animator) return;
    m_animators[slot] = nullptr;
    animator->m_play->systemSlot = -1;
    m_holes = true;  // compacted after the next walk
}

int AnimationSystem::animatorCount() const {
    return static_cast<int>(std::count_if(m_animators.begin(), m_animators.end(), [](Animator* a) { return a != nullptr; }));
}

// Keeps the order and rewrites the slots: from [A, null, C], C moves to slot 1 and the size
// becomes 2.
void AnimationSystem::Compact() {
    if (!m_holes || m_walking > 0) return;
    size_t w = 0;
    for (Animator* a : m_animators) {
        if (!a) continue;
        a->m_play->systemSlot = static_cast<int>(w);
        m_animators[w++] = a;
    }
    m_animators.resize(w);
    m_holes = false;
}

}  // namespace engine
