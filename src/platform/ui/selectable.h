#pragma once
// Selectable: base of the UI controls (Button, Toggle). Pressing an interactable one selects it in
// the event system and tints its target graphic while it is held.
#include "platform/scene/ref.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/color_block.h"
#include "platform/ui/graphic.h"
#include "platform/ui/i_pointer_down_handler.h"
#include "platform/ui/i_pointer_up_handler.h"

namespace engine {

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    Selectable() { m_roles |= kRoleSelectable; }
    enum class Transition { None, ColorTint };

    bool interactable() const { return m_interactable; }
    void setInteractable(bool b);
    Graphic* targetGraphic() const { return m_targetGraphic.get(); }  // defaults to the Graphic on the same object
    void setTargetGraphic(Graphic* g);
    Transition transition() const { return m_transition; }
    void setTransition(Transition t);
    const ColorBlock& colors() const { return m_colors; }
    void setColors(const ColorBlock& c);

    bool IsInteractable() const;     // own flag, and every canvas group above allows interaction
    bool IsPressed() const { return m_pressed; }
    void Select();                   // the current event system selects this object

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void UpdateVisualState();        // tints the target graphic for its state

    void Awake() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Selectable>& t);

private:
    friend class UiSystem;
    void ApplyTint(bool groupsAllowInteraction);  // UpdateVisualState with the canvas groups' verdict known (each frame)

protected:
    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    bool m_pressed = false;
};

}  // namespace engine
