#pragma once
// GameOverScreen: its button goes back to the start screen.
#include "user_interface/screen.h"

class GameOverScreen : public TBUserInterface::Screen {
public:
    void ResetGame();  // replaced by the start screen
    static void Reflect(engine::TypeBuilder<GameOverScreen>& t);
};
