#pragma once
// SwipeDetector: a quick straight flick of the primary pointer, from press to release, fires one of
// four designer-bound events. The horizontal test names the events by the edge the finger leaves
// from: a flick towards the left edge fires m_onSwipeRight, one towards the right edge m_onSwipeLeft.
//   { "type": "SwipeDetector", "m_onSwipeUp": [{ "target": "#marker", "method": "Marker.Up" }], ... }
#include <glm/vec2.hpp>

#include "core/base_behaviour.h"
#include "platform/content/designer_event.h"

class SwipeDetector : public TBCore::BaseBehaviour {
public:
    void Update() override;

    engine::DesignerEvent& onSwipeUp() { return m_onSwipeUp; }
    engine::DesignerEvent& onSwipeDown() { return m_onSwipeDown; }
    engine::DesignerEvent& onSwipeLeft() { return m_onSwipeLeft; }
    engine::DesignerEvent& onSwipeRight() { return m_onSwipeRight; }

    static void Reflect(engine::TypeBuilder<SwipeDetector>& t);

private:
    void Recognise(glm::vec2 position, float now);

    float m_maxAngleDiff = 45;   // degrees between the swipe and an axis
    float m_minDist = 60;        // screen pixels; the swipe must be longer
    float m_minSpeed = 1500;     // pixels per second; the swipe must be faster
    engine::DesignerEvent m_onSwipeUp;
    engine::DesignerEvent m_onSwipeDown;
    engine::DesignerEvent m_onSwipeLeft;
    engine::DesignerEvent m_onSwipeRight;
    glm::vec2 m_startPos{0.0f};  // pointer at the last press, screen pixels
    float m_mouseDownTime = 0;   // game time of the last press
    bool m_pressSeen = false;    // a press was recorded since the component started
};
