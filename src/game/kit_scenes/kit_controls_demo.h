#pragma once
// KitControlsDemo: the glue of the KitControls scene. It shows which swipe event fired (and moves a
// marker to that side of the swipe panel), counts the ball's visits to the target ring, runs count-down
// rounds on a TimerWidget, types messages with a TextWriter, and prints every event on its own
// line to standard output ("KitControls: 1.23 s m_onSwipeUp"), so a headless run can be compared.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/base_behaviour.h"
#include "gameplay_kit/widgets/timer_widget.h"
#include "platform/scene/ref.h"

namespace engine {
class RectTransform;
class Rigidbody;
class Text;
class Transform;
}  // namespace engine

namespace TBGameplay {
class TextWriter;
}  // namespace TBGameplay

class KitControlsDemo : public TBCore::BaseBehaviour {
public:
    void Start() override;
    void Update() override;

    void SwipeFired(std::string eventName);  // bound to the four swipe events with their field names
    void Announce(std::string message);      // prints a line (time actions)
    void RoundOver();                        // the count-down reached zero: ball back, next round
    int targetsReached() const { return m_reached; }  // in the current round
    int round() const { return m_round; }

    static void Reflect(engine::TypeBuilder<KitControlsDemo>& t);

private:
    void Print(const std::string& what) const;
    void StartRound();
    void PlaceTarget();

    engine::Ref<TBGameplay::TimerWidget> m_timer;
    engine::Ref<TBGameplay::TextWriter> m_writer;
    engine::Ref<engine::Rigidbody> m_ball;
    engine::Ref<engine::Transform> m_target;
    engine::Ref<engine::RectTransform> m_swipeArea;  // swipes count when their press began inside it
    engine::Ref<engine::RectTransform> m_marker;     // put on the arm of the last swipe's direction
    engine::Ref<engine::Text> m_lastSwipe;
    engine::Ref<engine::Text> m_status;
    std::vector<glm::vec3> m_targetPositions;        // visited in turn
    float m_targetRadius = 0.9f;                     // ball centre this close (on the ground) counts as a visit
    float m_roundSeconds = 45;
    float m_markerStep = 110;                        // canvas units from the panel's centre
    std::string m_instructions;
    std::string m_roundOverMessage;

    // The timer consumes its time actions as they fire: every round is given the scene's list again.
    std::vector<TBGameplay::TimerWidget::TimeAction> m_roundActions;
    glm::vec3 m_ballStart{0.0f};
    glm::vec2 m_pressPos{-1.0f};
    int m_reached = 0, m_round = 0;
    size_t m_nextTarget = 0;
};
