/*
 * Relays the shared touch event to this object's own press and release lists, gated by one flag.
 * The subscription lasts from Awake to OnDestroy whatever the flag says.
 */
#include "game/touch_input/touch_area_input.h"

ENGINE_REGISTER_TYPE(TouchAreaInput, "TouchAreaInput");

void TouchAreaInput::Reflect(engine::TypeBuilder<TouchAreaInput>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_inputEnabled", &TouchAreaInput::m_inputEnabled)
        .Method("EnableInput", &TouchAreaInput::EnableInput)
        .Method("DisableInput", &TouchAreaInput::DisableInput);
}

void TouchAreaInput::Awake() { TBGameplay::TouchArea::Input.Add({this, &TouchAreaInput::TouchArea_Input}); }

// The event is static and outlives this object, so the handler must not stay behind in it.
void TouchAreaInput::OnDestroy() { TBGameplay::TouchArea::Input.Remove({this, &TouchAreaInput::TouchArea_Input}); }

void TouchAreaInput::TouchArea_Input(TBGameplay::TouchArea::PressType press) {
    // Events that arrive while disabled are dropped, not queued: a press followed by DisableInput
    // gets no matching release.
    if (!m_inputEnabled) return;
    switch (press) {
        case TBGameplay::TouchArea::PressType::DOWN:
            if (!MouseDownEvents.empty()) MouseDownEvents.Invoke();
            break;
        case TBGameplay::TouchArea::PressType::UP:
            if (!MouseUpEvents.empty()) MouseUpEvents.Invoke();
            break;
        default:
            break;  // no other kind of press is forwarded
    }
}
