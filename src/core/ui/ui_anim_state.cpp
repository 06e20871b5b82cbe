/*
 * Turns a state's name into the animator's hash once and keeps it for later comparisons.
 */
#include "core/ui/ui_anim_state.h"

#include "platform/animation/animator.h"

ENGINE_REGISTER_TYPE(TBCore::UI::UIAnimState, "UIAnimState");

namespace TBCore::UI {

int UIAnimState::NameHash() {
    // Whoever changes animationName must set the hash back to -1, or the old name's hash stays.
    if (animationNameHash == -1) animationNameHash = engine::Animator::StringToHash(animationName);
    return animationNameHash;
}

void UIAnimState::Reflect(engine::TypeBuilder<UIAnimState>& t) {
    t.Field("animationName", &UIAnimState::animationName)
        .Field("isPositionRelative", &UIAnimState::isPositionRelative)
        .Field("overrideFirstPosition", &UIAnimState::overrideFirstPosition);
}

}  // namespace TBCore::UI
