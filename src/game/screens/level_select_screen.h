#pragma once
// LevelSelectScreen: a screen of level buttons (LevelLoaderBtn); no logic of its own.
#include "user_interface/screen.h"

class LevelSelectScreen : public TBUserInterface::Screen {
public:
    static void Reflect(engine::TypeBuilder<LevelSelectScreen>& t) { t.Base<TBUserInterface::Screen>(); }
};
