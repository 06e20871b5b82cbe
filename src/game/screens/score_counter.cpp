/*
 * Counts the displayed score towards the real one and scales the label for a moment at each step.
 * The score event just stores a new target; Update does the counting, the text and the scaling.
 * Start must run first, as it takes the current score and item count and subscribes to the event.
 */
#include "game/screens/score_counter.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/feedback_events.h"
#include "game/game_manager.h"
#include "platform/runtime/time.h"
#include "platform/ui/text.h"

ENGINE_REGISTER_TYPE(ScoreCounter, "ScoreCounter");

void ScoreCounter::Reflect(engine::TypeBuilder<ScoreCounter>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_text", &ScoreCounter::m_text)
        .Field("m_stepTime", &ScoreCounter::m_stepTime, engine::FieldRange::Duration())
        .Field("m_popScale", &ScoreCounter::m_popScale, engine::FieldRange::Between(0.1, 10))
        .Field("m_popTime", &ScoreCounter::m_popTime, engine::FieldRange::Duration());
}

void ScoreCounter::Start() {
    if (!m_text) m_text = GetComponent<engine::Text>();
    GameManager* manager = GameManager::Instance();
    LevelSettingsSO* settings = manager ? manager->GetLevelSettings() : nullptr;
    m_shown = m_target = manager ? manager->score() : 0;
    m_items = settings ? settings->numItemsToSpawn : 0;
    m_sinceStep = m_stepTime;  // the first change shows at once
    FeedbackEvents::ScoreChanged.Add({this, &ScoreCounter::OnScoreChanged});
    m_listening = true;
}

void ScoreCounter::OnDestroy() {
    // The flag covers an object destroyed before its Start ran, which has nothing to remove.
    if (m_listening) FeedbackEvents::ScoreChanged.Remove({this, &ScoreCounter::OnScoreChanged});
    m_listening = false;
}

void ScoreCounter::OnScoreChanged(int score, int) { m_target = score; }

void ScoreCounter::Update() {
    const float dt = engine::Time::deltaTime();
    if (m_shown != m_target) {
        m_sinceStep += dt;
        // A long frame may owe several steps; each step moves one point.
        const float step = std::max(m_stepTime, 0.0f);
        // With a step of 0.08 and a first frame of 0.2 seconds, the timer holds 0.28: three points
        // are counted and 0.04 carries over to the next frame. A falling target counts down the
        // same way.
        while (m_shown != m_target && m_sinceStep >= step) {
            m_shown += m_target > m_shown ? 1 : -1;
            m_sinceStep -= step;
            m_pop = m_popTime;
            // Without a step time there is nothing to spread out, so the count jumps to the
            // target.
            if (step <= 0.0f) m_shown = m_target;
        }
        Show();
    } else {
        m_sinceStep = m_stepTime;  // the next change shows at once
    }
    // Runs outside the counting branch so that the last pop still settles after the score has
    // caught up.
    if (m_pop > 0.0f) {
        m_pop = std::max(0.0f, m_pop - dt);
        // Eases linearly from m_popScale to 1: with a scale of 1.25 and half the pop time left, s
        // is 1.125.
        const float s = m_popTime > 0.0f ? 1.0f + (m_popScale - 1.0f) * (m_pop / m_popTime) : 1.0f;
        engine::Text* text = m_text.get();
        if (text) text->transform()->setLocalScale({s, s, 1.0f});
    }
}

void ScoreCounter::Show() {
    if (engine::Text* text = m_text.get()) text->setText(fmt::format("{}/{}", m_shown, m_items));
}
