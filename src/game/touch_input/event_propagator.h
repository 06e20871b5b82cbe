#pragma once
// EventPropagator: PropagateEvent() runs its designer-bound event (for buttons and animation events).
//   { "type": "EventPropagator", "m_event": [{ "target": "#door", "method": "Animator.Play", "arg": "Open" }] }
#include "core/base_behaviour.h"
#include "platform/content/designer_event.h"

class EventPropagator : public TBCore::BaseBehaviour {
public:
    void PropagateEvent() { m_event.Invoke(); }
    engine::DesignerEvent& event() { return m_event; }
    static void Reflect(engine::TypeBuilder<EventPropagator>& t);

private:
    engine::DesignerEvent m_event;
};
