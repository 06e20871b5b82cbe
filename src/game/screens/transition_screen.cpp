/*
 * Registers the screen type and exposes ResetGame by name, which replaces this screen with the
 * start screen when called from data.
 */
#include "game/screens/transition_screen.h"

#include "game/screens/game_screen_manager.h"

ENGINE_REGISTER_TYPE(TransitionScreen, "TransitionScreen");

void TransitionScreen::Reflect(engine::TypeBuilder<TransitionScreen>& t) {
    t.Base<TBUserInterface::Screen>().Method("ResetGame", &TransitionScreen::ResetGame);
}

void TransitionScreen::ResetGame() { GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::START_SCREEN, false); }
