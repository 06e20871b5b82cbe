/*
 * Registers the component by name and makes its bound event and its trigger method available to
 * content.
 */
#include "game/touch_input/event_propagator.h"

ENGINE_REGISTER_TYPE(EventPropagator, "EventPropagator");

void EventPropagator::Reflect(engine::TypeBuilder<EventPropagator>& t) {
    t.Base<TBCore::BaseBehaviour>().Field("m_event", &EventPropagator::m_event).Method("PropagateEvent", &EventPropagator::PropagateEvent);
}
