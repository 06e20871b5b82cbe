#pragma once
// TouchArea: sits on a full-screen UI element; each press and release of the primary pointer on it
// goes to every subscriber of the shared static event Input (all TouchArea objects share it).
//   { "type": "TouchArea" }   on an object with a RectTransform and a raycast target
#include "core/base_behaviour.h"
#include "game/gameplay_events.h"
#include "platform/ui/i_pointer_down_handler.h"
#include "platform/ui/i_pointer_up_handler.h"

namespace TBGameplay {

class TouchArea : public TBCore::BaseBehaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    enum class PressType { DOWN = 0, UP = 1 };
    using InputEvent = GameplayEvents::Handler<PressType>;  // a subscriber

    static GameplayEvents::Event<PressType> Input;  // subscribers, in subscription order
    static void SendInputEvent(PressType press);    // calls every subscriber; none: nothing

    void OnPointerDown(const engine::PointerEventData&) override;  // pointer went down on this element: DOWN
    void OnPointerUp(const engine::PointerEventData&) override;    // pointer came up after pressing here: UP

    static void Reflect(engine::TypeBuilder<TouchArea>& t);
};

}  // namespace TBGameplay
