/*
 * Holds back the level-complete screen while a tap-driven animation plays. Start takes the hold
 * and listens for GameOver, which starts the first clip; presses then step through the later clips
 * until FinishLevel gives the hold back. m_holdingLevelComplete records whether this object still
 * owes that release, so OnDestroy can make it if the sequence was cut short.
 */
#include "game/outro/box_throw_outro.h"

#include <algorithm>

#include "game/game_manager.h"
#include "game/gameplay_events.h"
#include "platform/input/input.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_object.h"

ENGINE_REGISTER_TYPE(BoxThrowOutro, "BoxThrowOutro");

// FinishLevel is reflected so that the animation event can call it by name; renaming it here alone
// would break that link.
void BoxThrowOutro::Reflect(engine::TypeBuilder<BoxThrowOutro>& t) {
    t.Base<TBCore::BaseBehaviour>().Field("m_uiAnimator", &BoxThrowOutro::m_uiAnimator).Method("FinishLevel", &BoxThrowOutro::FinishLevel);
}

// The hold is recorded only if a manager was there to take it, so OnDestroy never releases one
// that was not taken.
void BoxThrowOutro::Start() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->SetLevelCompletePlaying();
        m_holdingLevelComplete = true;
    }
    GameplayEvents::GameOver.Add({this, &BoxThrowOutro::PlayOutroAnimation});
    if (!m_uiAnimator) engine::Log::Error("BoxThrowOutro on \"{}\": no UIAnimator set (m_uiAnimator)", gameObject()->name());
}

void BoxThrowOutro::OnDestroy() {
    GameplayEvents::GameOver.Remove({this, &BoxThrowOutro::PlayOutroAnimation});
    // An outro that goes before it finished (its level left early) must not keep the next level's
    // level-complete screen up.
    if (m_holdingLevelComplete && GameManager::HasInstance())
        if (GameManager* manager = GameManager::Instance()) manager->SetLevelCompleteFinished();
    m_holdingLevelComplete = false;
}

void BoxThrowOutro::PlayOutroAnimation() {
    if (TBCore::UI::UIAnimator* animator = m_uiAnimator.get()) animator->PlayAnimation(ANIM_OUTROPLAY, nullptr, 0.0f, false);
}

void BoxThrowOutro::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->gameOver()) return;
    // The index stops at the last entry: with three clips, a press at 2 stays at 2. It moves on
    // even when there is no animator to play the clip.
    m_animationCounter = std::min(m_animationCounter + 1, static_cast<int>(ANIM_OUT_ANIMATIONS.size()) - 1);
    TBCore::UI::UIAnimator* animator = m_uiAnimator.get();
    if (!animator) return;
    const char* next = ANIM_OUT_ANIMATIONS[m_animationCounter];
    // Further presses during the last clip choose the same name again; this test keeps them from
    // restarting it.
    if (animator->GetCurrentAnim() != next) animator->PlayAnimation(next, nullptr, 0.0f, false);
}

// Clearing the flag stops OnDestroy from releasing the screen a second time.
void BoxThrowOutro::FinishLevel() {
    if (GameManager* manager = GameManager::Instance()) manager->SetLevelCompleteFinished();
    m_holdingLevelComplete = false;
    m_animationCounter = 0;
}
