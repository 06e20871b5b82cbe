#pragma once
// IPointerUpHandler: called when the pointer comes up after its object took the press, wherever it is then.
// Components inherit it beside their component base class.
#include "platform/ui/pointer_event_data.h"

namespace engine {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

}  // namespace engine
