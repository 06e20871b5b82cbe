#pragma once
// LevelCompleteTransition: the operations the transition screen's animation events call.
//   {"time": 0.5, "method": "LevelCompleteTransition.LoadNextLevel"}
//   {"time": 1.2, "method": "LevelCompleteTransition.ReplaceWithGameScreen"}
#include "core/base_behaviour.h"

class LevelCompleteTransition : public TBCore::BaseBehaviour {
public:
    void LoadNextLevel();          // a failed level again, else the next one
    void ReplaceWithGameScreen();  // the top screen becomes a new game screen
    void ResetCamera();            // the main camera's animator back to idle
    static void Reflect(engine::TypeBuilder<LevelCompleteTransition>& t);
};
