#pragma once
// IPointerClickHandler: called when the pointer comes up over the same object that took the press.
// Components inherit it beside their component base class.
#include "platform/ui/pointer_event_data.h"

namespace engine {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace engine
