/*
 * Maps a screen id to a template path and passes that path to the ScreenManager. Push and replace
 * look the path up first and return null if the id has no template or there is no ScreenManager.
 * Pop needs no path and does nothing without a manager.
 */
#include "game/screens/game_screen_manager.h"

#include "platform/runtime/log.h"
#include "user_interface/screen_manager.h"

using TBUserInterface::ScreenManager;

// Indexed by the numeric value of ScreenID, so entries must stay in enum order: LEVEL_COMPLETE is
// 3 and picks the fourth string.
const std::array<std::string, 7> GameScreenManager::ScreenDir = {
    "NONE",
    "Prefabs/Screens/StartScreen",
    "Prefabs/Screens/GameScreen",
    "Prefabs/Screens/LevelCompleteScreen",
    "Prefabs/Screens/GameOverScreenn",
    "Prefabs/Screens/LevelSelectScreen",
    "Prefabs/Screens/TransitionScreen",
};

const std::string* GameScreenManager::PathOf(ScreenID screen) {
    int id = static_cast<int>(screen);
    if (id <= 0 || id >= static_cast<int>(ScreenDir.size())) {
        engine::Log::Error("GameScreenManager: screen id {} has no template", id);
        return nullptr;
    }
    // Points into the static table, so the caller must not free it.
    return &ScreenDir[id];
}

TBUserInterface::Screen* GameScreenManager::PushScreen(ScreenID screen, bool pushBehind) {
    const std::string* path = PathOf(screen);
    ScreenManager* manager = path ? ScreenManager::Instance() : nullptr;
    return manager ? manager->PushScreen(*path, pushBehind) : nullptr;
}

TBUserInterface::Screen* GameScreenManager::ReplaceScreen(ScreenID screen, bool pushBehind) {
    const std::string* path = PathOf(screen);
    ScreenManager* manager = path ? ScreenManager::Instance() : nullptr;
    return manager ? manager->ReplaceScreen(*path, pushBehind) : nullptr;
}

void GameScreenManager::PopScreen() {
    if (ScreenManager* manager = ScreenManager::Instance()) manager->PopScreen();
}
