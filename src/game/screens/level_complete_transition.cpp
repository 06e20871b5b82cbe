/*
 * Exposes three operations by name for animation events and forwards them to the GameManager or
 * the GameScreenManager. It holds no state, so the order and timing of the steps come entirely
 * from the caller.
 */
#include "game/screens/level_complete_transition.h"

#include "game/game_manager.h"
#include "game/screens/game_screen_manager.h"

ENGINE_REGISTER_TYPE(LevelCompleteTransition, "LevelCompleteTransition");

void LevelCompleteTransition::Reflect(engine::TypeBuilder<LevelCompleteTransition>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Method("LoadNextLevel", &LevelCompleteTransition::LoadNextLevel)
        .Method("ReplaceWithGameScreen", &LevelCompleteTransition::ReplaceWithGameScreen)
        .Method("ResetCamera", &LevelCompleteTransition::ResetCamera);
}

void LevelCompleteTransition::LoadNextLevel() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    // Asked at the moment of the call, so the manager must still hold the result of the level that
    // just ended.
    if (manager->CheckIfLevelFailed()) manager->ReloadLevel();
    else manager->LoadNextLevel();
}

void LevelCompleteTransition::ReplaceWithGameScreen() {
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAMEPLAY_SCREEN, false);
}

void LevelCompleteTransition::ResetCamera() {
    if (GameManager* manager = GameManager::Instance()) manager->ResetCamera();
}
