#pragma once
// TouchAreaInput: the game's one press/release source. It listens to TouchArea and, while enabled,
// runs MouseDownEvents on a press and MouseUpEvents on a release. Listeners add their handlers when
// they start and remove them when destroyed:
//   input->MouseDownEvents.Add({this, &ToyConveyerBelt::SetMouseDown});
//   input->MouseDownEvents.Remove({this, &ToyConveyerBelt::SetMouseDown});
#include "core/base_behaviour.h"
#include "game/gameplay_events.h"
#include "game/touch_input/touch_area.h"

class TouchAreaInput : public TBCore::BaseBehaviour {
public:
    using BasicDelegate = GameplayEvents::BasicDelegate;

    GameplayEvents::HandlerList<> MouseUpEvents;    // run on every release while enabled
    GameplayEvents::HandlerList<> MouseDownEvents;  // run on every press while enabled

    void EnableInput() { m_inputEnabled = true; }
    void DisableInput() { m_inputEnabled = false; }
    bool inputEnabled() const { return m_inputEnabled; }
    void TouchArea_Input(TBGameplay::TouchArea::PressType press);  // the TouchArea.Input subscriber

    void Awake() override;      // subscribes to TouchArea.Input
    void OnDestroy() override;  // unsubscribes
    static void Reflect(engine::TypeBuilder<TouchAreaInput>& t);

private:
    bool m_inputEnabled = false;
};
