/*
 * Shows the player's level and XP progress, driven by two ExperienceManager events. An XP change
 * sets a new target through SetValue, while a level-up runs Init, which rereads everything and
 * skips the animation. The Bar coroutine keeps moving m_followValue towards m_value, and ShowFill
 * puts m_followValue on the image.
 */
#include "gameplay_kit/widgets/experience_widget.h"

#include "gameplay_kit/progression/experience_manager.h"
#include "gameplay_kit/widgets/value_count_up.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

ENGINE_REGISTER_TYPE(TBGameplay::ExperienceWidget, "ExperienceWidget");

namespace TBGameplay {

void ExperienceWidget::Reflect(engine::TypeBuilder<ExperienceWidget>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_levelText", &ExperienceWidget::m_levelText)
        .Field("m_nextLevelText", &ExperienceWidget::m_nextLevelText)
        .Field("m_progressImage", &ExperienceWidget::m_progressImage)
        .Field("m_prefix", &ExperienceWidget::m_prefix)
        .Field("m_suffix", &ExperienceWidget::m_suffix)
        .Field("m_valueInterpSpeed", &ExperienceWidget::m_valueInterpSpeed)
        .Field("m_valueDelay", &ExperienceWidget::m_valueDelay)
        .Field("m_stepValue", &ExperienceWidget::m_stepValue);
}

// Both handlers capture this, so OnDestroy has to remove them by the tokens kept here. Init comes
// before Bar so that the bar opens at the current progress instead of climbing from 0.
void ExperienceWidget::Awake() {
    m_xpToken = ExperienceManager::XPChanged().Add([this](float progress) { SetValue(progress, true); });
    m_levelToken = ExperienceManager::LevelUp().Add([this](int, int) { Init(); });
    Init();
    StartCoroutine(Bar());
}

void ExperienceWidget::OnDestroy() {
    ExperienceManager::XPChanged().Remove(m_xpToken);
    ExperienceManager::LevelUp().Remove(m_levelToken);
}

void ExperienceWidget::Init() {
    ExperienceManager* manager = ExperienceManager::Instance();
    const int level = manager ? manager->Level() : 0;
    if (engine::Text* text = m_levelText.get()) text->setText(m_prefix + " " + std::to_string(level + 1) + " " + m_suffix);
    if (engine::Text* text = m_nextLevelText.get()) text->setText(m_prefix + " " + std::to_string(level + 2) + " " + m_suffix);
    SetValue(manager ? manager->CurrentXPNormalized() : 0.0f, false);
}

// With the bar at 0.3 on its way to 0.5, an animated 0.8 first jumps to 0.5 and then eases on.
// Repeating the same target leaves a running rise alone.
void ExperienceWidget::SetValue(float newValue, bool animate) {
    if (!animate) m_followValue = newValue;
    else if (!ValueCountUp::Approximately(newValue, m_value)) m_followValue = m_value;  // a rise still running finishes at once
    m_value = newValue;
    ShowFill();
}

void ExperienceWidget::ShowFill() {
    if (engine::Image* bar = m_progressImage.get()) bar->setFillAmount(m_followValue);
}

// At the default speed 4 and minimum step 0.02, a rise from 0 to 0.4 goes to 0.1, then 0.175.
engine::Routine ExperienceWidget::Bar() {
    while (true) {
        m_followValue = ValueCountUp::BarStep(m_followValue, m_value, m_valueInterpSpeed, m_stepValue);
        ShowFill();
        co_await engine::WaitForSeconds(m_valueDelay);
    }
}

}  // namespace TBGameplay
