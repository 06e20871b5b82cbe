/*
 * Registers the level select screen type, which adds no behaviour.
 */
#include "game/screens/level_select_screen.h"

ENGINE_REGISTER_TYPE(LevelSelectScreen, "LevelSelectScreen");
