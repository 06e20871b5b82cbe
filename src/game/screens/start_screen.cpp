/*
 * Switches touch input off on start and then calls StartGame at once, which switches it on and
 * swaps in the game screen. StartGame is also bound by name for calls from data.
 */
#include "game/screens/start_screen.h"

#include "game/game_manager.h"
#include "game/screens/game_screen_manager.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER_TYPE(StartScreen, "StartScreen");

void StartScreen::Reflect(engine::TypeBuilder<StartScreen>& t) {
    t.Base<TBUserInterface::Screen>().Method("StartGame", &StartScreen::StartGame);
}

void StartScreen::Start() {
    GameManager* manager = GameManager::Instance();
    m_touchAreaInput = manager ? manager->GetTouchAreaInput() : nullptr;
    // A missing touch input is logged, but StartGame still runs and the game screen still comes
    // up.
    if (TouchAreaInput* input = m_touchAreaInput.get()) input->DisableInput();
    else engine::Log::Error("StartScreen on \"{}\": the game manager has no touch area input", gameObject()->name());
    StartGame();
}

void StartScreen::StartGame() {
    if (TouchAreaInput* input = m_touchAreaInput.get()) input->EnableInput();
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAMEPLAY_SCREEN, false);
}
