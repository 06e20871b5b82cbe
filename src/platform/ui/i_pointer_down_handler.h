#pragma once
// IPointerDownHandler: called when the pointer goes down on its object (or a child without a handler).
// Components inherit it beside their component base class.
#include "platform/ui/pointer_event_data.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

}  // namespace engine
