#pragma once
// ScoreCounter: the live score on the game screen. Follows FeedbackEvents::ScoreChanged and counts
// the shown "<score>/<items>" one point per m_stepTime towards the score, popping the label a
// little at each step. The game screen still writes the level's start text ("0/12") itself.
//   { "type": "ScoreCounter", "m_text": "#score", "m_stepTime": 0.08, "m_popScale": 1.25 }
#include "core/base_behaviour.h"
#include "platform/scene/ref.h"

namespace engine {
class Text;
}

class ScoreCounter : public TBCore::BaseBehaviour {
public:
    void Start() override;      // listens; the shown score is the score now
    void Update() override;     // one step towards the score when due; the pop shrinks back
    void OnDestroy() override;  // stops listening

    int shownScore() const { return m_shown; }
    int targetScore() const { return m_target; }

    static void Reflect(engine::TypeBuilder<ScoreCounter>& t);

private:
    void OnScoreChanged(int score, int change);
    void Show();

    engine::Ref<engine::Text> m_text;  // the label; empty: the Text of this object
    float m_stepTime = 0.08f;          // seconds per counted point
    float m_popScale = 1.25f;          // label scale at a step, easing back to 1
    float m_popTime = 0.2f;            // seconds the pop takes to settle

    int m_shown = 0;
    int m_target = 0;
    int m_items = 0;
    float m_sinceStep = 0.0f;
    float m_pop = 0.0f;                // seconds of pop left
    bool m_listening = false;
};
