/*
 * Turns a click of pointer button 0, or a direct call to Press, into one onClick event, dropped
 * while the button is inactive, disabled or not interactable.
 */
#include "platform/ui/button.h"

#include "platform/content/type_registry.h"

namespace engine {

ENGINE_REGISTER_TYPE(Button, "Button");

void Button::Reflect(TypeBuilder<Button>& t) { t.Base<Selectable>().Field("onClick", &Button::m_onClick).Method("Press", &Button::Press); }

void Button::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button != 0) return;
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    m_onClick.Invoke();
}

}  // namespace engine
