/*
 * Offers ResetGame by its reflected name, so the screen's button can have GameScreenManager put
 * the start screen in its place.
 */
#include "game/screens/game_over_screen.h"

#include "game/screens/game_screen_manager.h"

ENGINE_REGISTER_TYPE(GameOverScreen, "GameOverScreen");

void GameOverScreen::Reflect(engine::TypeBuilder<GameOverScreen>& t) {
    t.Base<TBUserInterface::Screen>().Method("ResetGame", &GameOverScreen::ResetGame);
}

void GameOverScreen::ResetGame() { GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::START_SCREEN, false); }
