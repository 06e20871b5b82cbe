/*
 * Keeps the on/off state and the fade alpha of the graphic in step: both state setters, setGraphic
 * and Awake end by applying the state through ShowGraphic. A click passes through Flip to setIsOn,
 * the one place that raises the event.
 */
#include "platform/ui/toggle.h"

#include "platform/content/type_registry.h"

namespace engine {

ENGINE_REGISTER_TYPE(Toggle, "Toggle");

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    t.Base<Selectable>()
        .Field("isOn", &Toggle::m_isOn)
        .Field("graphic", &Toggle::m_graphic)
        .Field("onValueChanged", &Toggle::m_onValueChanged)
        .Method("SetIsOn", &Toggle::setIsOn)
        .Method("Flip", &Toggle::Flip);
}

void Toggle::setIsOn(bool on) {
    if (on == m_isOn) return;
    // Stored before the event goes out, so a listener reads the new state.
    m_isOn = on;
    ShowGraphic();
    m_onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    ShowGraphic();
}

void Toggle::Flip() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!m_isOn);
}

void Toggle::setGraphic(Graphic* g) {
    m_graphic = g;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button != 0) return;
    Flip();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = m_graphic.get()) g->setFadeAlpha(m_isOn ? 1.0f : 0.0f);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

}  // namespace engine
