/*
 * Recognises a swipe from the pointer's press and release. Update stores the position and time of
 * the press, and on release hands the end point to Recognise, which checks speed, then distance,
 * then angle, and invokes at most one event. The path between the two points is not looked at.
 */
#include "gameplay_kit/input/swipe_detector.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/input/input.h"
#include "platform/runtime/time.h"

ENGINE_REGISTER_TYPE(SwipeDetector, "SwipeDetector");

void SwipeDetector::Reflect(engine::TypeBuilder<SwipeDetector>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_maxAngleDiff", &SwipeDetector::m_maxAngleDiff)
        .Field("m_minDist", &SwipeDetector::m_minDist)
        .Field("m_minSpeed", &SwipeDetector::m_minSpeed)
        .Field("m_onSwipeUp", &SwipeDetector::m_onSwipeUp)
        .Field("m_onSwipeDown", &SwipeDetector::m_onSwipeDown)
        .Field("m_onSwipeLeft", &SwipeDetector::m_onSwipeLeft)
        .Field("m_onSwipeRight", &SwipeDetector::m_onSwipeRight);
}

void SwipeDetector::Update() {
    using engine::Input;
    const glm::vec2 position(Input::mousePosition());
    if (Input::GetMouseButtonDown(0)) {
        m_startPos = position;
        m_mouseDownTime = engine::Time::time();
        m_pressSeen = true;
    }
    // A release whose press this detector never saw (it began before the detector ran) is no swipe.
    if (Input::GetMouseButtonUp(0) && m_pressSeen) Recognise(position, engine::Time::time());
}

void SwipeDetector::Recognise(glm::vec2 position, float now) {
    constexpr float kDegrees = 57.29578f;
    const glm::vec2 delta = position - m_startPos;
    const float length = glm::length(delta);
    const float elapsed = now - m_mouseDownTime;
    // A press and release in one frame has no elapsed time: any distance is then fast enough.
    const float speed = elapsed > 0 ? length / elapsed : (length > 0 ? INFINITY : 0.0f);
    // Both limits are strict: 300 units in 0.2 seconds is a speed of 1500, which fails when
    // m_minSpeed is 1500.
    if (!(speed > m_minSpeed)) return;
    if (!(length > m_minDist)) return;
    const glm::vec2 dir = delta / length;
    // Rounding can push the dot product of unit vectors slightly past 1, where acos would return
    // NaN; the clamp prevents that.
    const float a = std::acos(glm::clamp(glm::dot(dir, glm::vec2(-1, 0)), -1.0f, 1.0f)) * kDegrees;
    if (a < m_maxAngleDiff) {
        m_onSwipeRight.Invoke();
        return;
    }
    if (180 - a < m_maxAngleDiff) {
        m_onSwipeLeft.Invoke();
        return;
    }
    // One angle serves both vertical directions: straight up gives 0 and straight down 180. With
    // m_maxAngleDiff at 30, a 45 degree diagonal matches no axis and invokes nothing.
    const float b = std::acos(glm::clamp(glm::dot(dir, glm::vec2(0, 1)), -1.0f, 1.0f)) * kDegrees;
    if (b < m_maxAngleDiff) m_onSwipeUp.Invoke();
    else if (180 - b < m_maxAngleDiff) m_onSwipeDown.Invoke();
}
