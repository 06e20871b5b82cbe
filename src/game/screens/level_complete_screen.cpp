/*
 * Registers the screen type and exposes NextScreen by name, so that a button in the screen's data
 * can swap in the transition screen.
 */
#include "game/screens/level_complete_screen.h"

#include "game/screens/game_screen_manager.h"

ENGINE_REGISTER_TYPE(LevelCompleteScreen, "LevelCompleteScreen");

void LevelCompleteScreen::Reflect(engine::TypeBuilder<LevelCompleteScreen>& t) {
    t.Base<TBUserInterface::Screen>().Method("NextScreen", &LevelCompleteScreen::NextScreen);
}

void LevelCompleteScreen::NextScreen() { GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::TRANSITION_SCREEN, false); }
