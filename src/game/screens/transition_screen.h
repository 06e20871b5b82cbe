#pragma once
// TransitionScreen: the cover between two levels. Its template's LevelCompleteTransition loads the
// next (or the same) level and brings the game screen back; ResetGame goes to the start screen.
#include "user_interface/screen.h"

class TransitionScreen : public TBUserInterface::Screen {
public:
    void ResetGame();  // replaced by the start screen
    static void Reflect(engine::TypeBuilder<TransitionScreen>& t);
};
