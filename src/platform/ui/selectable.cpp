/*
 * Tracks whether a control is pressed and usable, and shows it by tinting a target graphic.
 * Pointer events and setters change the state and then call UpdateVisualState, which marks the
 * layout dirty and passes the canvas groups' verdict to ApplyTint. Using the control needs both
 * its own m_interactable and the groups' permission.
 */
#include "platform/ui/selectable.h"

#include "platform/content/type_registry.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_system.h"

namespace engine {

ENGINE_REGISTER_TYPE(ColorBlock, "ColorBlock");
ENGINE_REGISTER_TYPE(Selectable, "Selectable");

void ColorBlock::Reflect(TypeBuilder<ColorBlock>& t) {
    t.Field("normalColor", &ColorBlock::normalColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier);
}

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    RegisterEnumNames(typeid(Transition), {{"None", 0}, {"ColorTint", 1}});
    t.Field("interactable", &Selectable::m_interactable)
        .Field("targetGraphic", &Selectable::m_targetGraphic)
        .Field("transition", &Selectable::m_transition)
        .Field("colors", &Selectable::m_colors);
}

void Selectable::setInteractable(bool b) {
    m_interactable = b;
    // Drops the press, so making the control interactable again does not bring it back in its
    // pressed colour.
    if (!b) m_pressed = false;
    UpdateVisualState();
}

void Selectable::setTargetGraphic(Graphic* g) {
    // The graphic being let go returns to a white tint; otherwise it would keep the last state
    // colour, as nothing here updates it afterwards.
    if (Graphic* old = m_targetGraphic.get(); old && old != g) old->setTint(glm::vec4(1.0f));
    m_targetGraphic = g;
    UpdateVisualState();
}

void Selectable::setTransition(Transition t) {
    m_transition = t;
    UpdateVisualState();
}

void Selectable::setColors(const ColorBlock& c) {
    m_colors = c;
    UpdateVisualState();
}

bool Selectable::IsInteractable() const { return m_interactable && CanvasGroup::InteractionAllowedAt(gameObject()); }

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    if (es && IsInteractable()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(const PointerEventData& eventData) {
    // A refused press changes nothing: neither the selection nor the pressed state.
    if (eventData.button != 0 || !IsInteractable()) return;
    Select();
    m_pressed = true;
    UpdateVisualState();
}

void Selectable::OnPointerUp(const PointerEventData& eventData) {
    // Unlike the press, the release does not ask whether the control is interactable, so a press
    // still ends if a canvas group blocked it meanwhile.
    if (eventData.button != 0) return;
    m_pressed = false;
    UpdateVisualState();
}

void Selectable::UpdateVisualState() {
    UiSystem::MarkLayoutDirty();  // the pass with tints asks the canvas groups again
    if (m_targetGraphic) ApplyTint(CanvasGroup::InteractionAllowedAt(gameObject()));
}

void Selectable::ApplyTint(bool groupsAllowInteraction) {
    Graphic* g = m_targetGraphic.get();
    if (!g) return;
    if (m_transition == Transition::None) {
        g->setTint(glm::vec4(1.0f));
        return;
    }
    bool interactable = m_interactable && groupsAllowInteraction;
    // Disabled outranks pressed: a held control whose canvas group stops allowing interaction
    // shows the disabled colour, though m_pressed is still set.
    glm::vec4 c = !interactable ? m_colors.disabledColor : m_pressed ? m_colors.pressedColor : m_colors.normalColor;
    g->setTint(c * m_colors.colorMultiplier);
}

void Selectable::Awake() {
    // A graphic that is already assigned is kept; the one on the same object is just the fallback.
    if (!m_targetGraphic.IsAssigned()) m_targetGraphic = GetComponent<Graphic>();
    UpdateVisualState();
}

// Ends the press here, so the control does not look held when it is enabled again. The tint
// follows m_interactable and the groups, so disabling the component alone does not select the
// disabled colour.
void Selectable::OnDisable() {
    m_pressed = false;
    UpdateVisualState();
}

}  // namespace engine
