#pragma once
// Button: runs onClick when it is clicked (pressed and released over it) while interactable.
#include "platform/content/designer_event.h"
#include "platform/ui/i_pointer_click_handler.h"
#include "platform/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    DesignerEvent& onClick() { return m_onClick; }
    void OnPointerClick(const PointerEventData& eventData) override;
    void Press();  // as a click: onClick when active and interactable

    static void Reflect(TypeBuilder<Button>& t);

private:
    DesignerEvent m_onClick;
};

}  // namespace engine
