/*
 * Runs an endless series of timed rounds in which a ball is steered onto a target that moves on
 * after each visit. Start checks the references, saves the ball's position and the timer's action
 * list, and opens the first round; when a count-down ends, RoundOver resets the ball and opens the
 * next one. Update measures the ball's distance to the target and records where the pointer was
 * pressed, which SwipeFired later reads to decide whether a swipe counts.
 */
#include "game/kit_scenes/kit_controls_demo.h"

#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "gameplay_kit/widgets/text_writer.h"
#include "gameplay_kit/widgets/timer_widget.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

ENGINE_REGISTER_TYPE(KitControlsDemo, "KitControlsDemo");

void KitControlsDemo::Reflect(engine::TypeBuilder<KitControlsDemo>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_timer", &KitControlsDemo::m_timer)
        .Field("m_writer", &KitControlsDemo::m_writer)
        .Field("m_ball", &KitControlsDemo::m_ball)
        .Field("m_target", &KitControlsDemo::m_target)
        .Field("m_swipeArea", &KitControlsDemo::m_swipeArea)
        .Field("m_marker", &KitControlsDemo::m_marker)
        .Field("m_lastSwipe", &KitControlsDemo::m_lastSwipe)
        .Field("m_status", &KitControlsDemo::m_status)
        .Field("m_targetPositions", &KitControlsDemo::m_targetPositions)
        .Field("m_targetRadius", &KitControlsDemo::m_targetRadius)
        .Field("m_roundSeconds", &KitControlsDemo::m_roundSeconds)
        .Field("m_markerStep", &KitControlsDemo::m_markerStep)
        .Field("m_instructions", &KitControlsDemo::m_instructions)
        .Field("m_roundOverMessage", &KitControlsDemo::m_roundOverMessage)
        .Method("SwipeFired", &KitControlsDemo::SwipeFired)
        .Method("Announce", &KitControlsDemo::Announce)
        .Method("RoundOver", &KitControlsDemo::RoundOver);
}

void KitControlsDemo::Print(const std::string& what) const {
    std::printf("KitControls: %.2f s %s\n", static_cast<double>(engine::Time::time()), what.c_str());
    std::fflush(stdout);
}

void KitControlsDemo::Start() {
    // These three are required because StartRound and PlaceTarget use the timer and target
    // unchecked. The writer, status text, marker and swipe area are optional and tested where they
    // are used.
    if (!m_timer || !m_ball || !m_target) {
        engine::Log::Error("KitControlsDemo on {}: the timer, the ball or the target is not set; the demo does not run", gameObject()->name());
        setEnabled(false);
        return;
    }
    m_ballStart = m_ball->transform()->position();
    // The copy has to be taken before StartRound, which writes it back into the timer.
    m_roundActions = m_timer->timeActions();  // already sorted by the timer's Awake
    PlaceTarget();
    StartRound();
    if (m_writer) m_writer->SetText(m_instructions);
}

void KitControlsDemo::StartRound() {
    ++m_round;
    m_reached = 0;
    if (m_status) m_status->setText("Targets: <b>0</b>");
    m_timer->timeActions() = m_roundActions;
    Print(fmt::format("round {} starts ({} s)", m_round, m_roundSeconds));
    // RoundOver calls StartRound again, so the timer is restarted from within its own finish
    // callback and rounds follow without a pause.
    m_timer->StartCountDown(m_roundSeconds, [this] { RoundOver(); });
}

void KitControlsDemo::RoundOver() {
    // Printed before StartRound, which sets m_reached back to 0 and raises m_round.
    Print(fmt::format("round {} over, {} target{} reached", m_round, m_reached, m_reached == 1 ? "" : "s"));
    if (m_writer && !m_roundOverMessage.empty()) m_writer->SetText(m_roundOverMessage);
    if (m_ball) {
        m_ball->transform()->setPosition(m_ballStart);
        // Without this the ball would leave its start position with the speed it had when time ran
        // out.
        m_ball->setVelocity(glm::vec3(0.0f));
    }
    StartRound();
}

void KitControlsDemo::PlaceTarget() {
    if (m_targetPositions.empty()) return;
    // The index wraps: with three positions, successive calls use 0, 1, 2, 0. It carries on across
    // rounds, and an empty list leaves the target where it is.
    m_target->setPosition(m_targetPositions[m_nextTarget % m_targetPositions.size()]);
    ++m_nextTarget;
}

void KitControlsDemo::Announce(std::string message) { Print(message); }

void KitControlsDemo::Update() {
    using engine::Input;
    if (Input::GetMouseButtonDown(0)) m_pressPos = glm::vec2(Input::mousePosition());
    if (!m_ball || !m_target) return;
    glm::vec3 d = m_ball->transform()->position() - m_target->position();
    // Height is ignored. With a radius of 0.9, an offset of (0.5, 0.6) is about 0.78 away and
    // counts, while (0.7, 0.6) is about 0.92 and does not.
    if (std::hypot(d.x, d.z) < m_targetRadius) {
        ++m_reached;
        glm::vec3 at = m_target->position();
        Print(fmt::format("ball reached target {} at ({:.1f}, {:.1f})", m_reached, at.x, at.z));
        if (m_status) m_status->setText(fmt::format("Targets: <b>{}</b>", m_reached));
        PlaceTarget();
    }
}

void KitControlsDemo::SwipeFired(std::string eventName) {
    if (m_swipeArea && !m_swipeArea->screenRect().Contains(m_pressPos)) return;  // the press began outside the panel
    // The events are named by the edge the finger leaves from: m_onSwipeRight comes from a flick to the left.
    glm::vec2 step(0.0f);
    std::string finger;
    if (eventName == "m_onSwipeUp") step = {0, 1}, finger = "up";
    else if (eventName == "m_onSwipeDown") step = {0, -1}, finger = "down";
    else if (eventName == "m_onSwipeRight") step = {-1, 0}, finger = "left";
    else if (eventName == "m_onSwipeLeft") step = {1, 0}, finger = "right";
    Print(fmt::format("{} fired (flick {})", eventName, finger.empty() ? "?" : finger));
    if (m_lastSwipe) m_lastSwipe->setText(fmt::format("<b>{}</b> <color=#5A6B85>(flick {})</color>", eventName, finger));
    // The position is set, not added, so repeated swipes do not pile up: m_onSwipeRight with a
    // step of 110 gives (-110, 0). An unknown event name leaves the step at zero.
    if (m_marker) m_marker->setAnchoredPosition(step * m_markerStep);  // on the arm of the cross the finger went along
}
