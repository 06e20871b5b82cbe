#pragma once
// LevelCompleteScreen: shown after a passed level; its button goes on to the transition screen.
//   "onClick": [{ "target": "#screen", "method": "LevelCompleteScreen.NextScreen" }]
#include "user_interface/screen.h"

class LevelCompleteScreen : public TBUserInterface::Screen {
public:
    void NextScreen();  // replaced by the transition screen
    static void Reflect(engine::TypeBuilder<LevelCompleteScreen>& t);
};
