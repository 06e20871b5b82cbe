#pragma once
// Toggle: an on/off switch. A click flips isOn (while interactable) and raises onValueChanged;
// its graphic (the check mark) shows only while it is on.
#include "platform/ui/bool_event.h"
#include "platform/ui/i_pointer_click_handler.h"
#include "platform/ui/selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return m_isOn; }
    void setIsOn(bool on);                     // onValueChanged when it changes
    void SetIsOnWithoutNotify(bool on);
    void Flip();                               // as a click: flips when active and interactable
    Graphic* graphic() const { return m_graphic.get(); }
    void setGraphic(Graphic* g);
    BoolEvent& onValueChanged() { return m_onValueChanged; }

    void OnPointerClick(const PointerEventData& eventData) override;
    void Awake() override;
    static void Reflect(TypeBuilder<Toggle>& t);

private:
    void ShowGraphic();
    bool m_isOn = true;
    Ref<Graphic> m_graphic;
    BoolEvent m_onValueChanged;
};

}  // namespace engine
