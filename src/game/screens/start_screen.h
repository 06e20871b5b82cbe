#pragma once
// StartScreen: hands over to the game screen at once. At its start it switches the touch source
// off, then StartGame switches it on again and replaces this screen by the game screen.
#include "game/touch_input/touch_area_input.h"
#include "platform/scene/ref.h"
#include "user_interface/screen.h"

class StartScreen : public TBUserInterface::Screen {
public:
    void Start() override;
    void StartGame();  // touch input on; replaced by the game screen

    static void Reflect(engine::TypeBuilder<StartScreen>& t);

private:
    engine::Ref<TouchAreaInput> m_touchAreaInput;
};
