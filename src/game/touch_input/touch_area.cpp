#include "game/touch_input/touch_area.h"

namespace TBGameplay {

ENGINE_REGISTER_TYPE(TouchArea, "TouchArea");

GameplayEvents::Event<TouchArea::PressType> TouchArea::Input;

void TouchArea::Reflect(engine::TypeBuilder<TouchArea>& t) { t.Base<TBCore::BaseBehaviour>(); }

void TouchArea::SendInputEvent(PressType press) { Input.Send(press); }

// The pointer's event data is not looked at: any press on the area counts.
void TouchArea::OnPointerDown(const engine::PointerEventData&) { SendInputEvent(PressType::DOWN); }

void TouchArea::OnPointerUp(const engine::PointerEventData&) { SendInputEvent(PressType::UP); }

}  // namespace TBGameplay
