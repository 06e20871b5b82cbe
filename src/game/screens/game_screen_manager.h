#pragma once
// GameScreenManager: the game's screen ids and their template paths, forwarded to the ScreenManager.
//   GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::TRANSITION_SCREEN, false);
#include <array>
#include <string>

namespace TBUserInterface {
class Screen;
}

class GameScreenManager {
public:
    enum class ScreenID { NONE = 0, START_SCREEN = 1, GAMEPLAY_SCREEN = 2, LEVEL_COMPLETE = 3, GAME_OVER = 4, LEVEL_SELECT = 5, TRANSITION_SCREEN = 6 };

    static const std::array<std::string, 7> ScreenDir;  // template path per id ("NONE" for NONE)

    static TBUserInterface::Screen* PushScreen(ScreenID screen, bool pushBehind = false);     // null for an id without a template
    static TBUserInterface::Screen* ReplaceScreen(ScreenID screen, bool pushBehind = false);
    static void PopScreen();
    static const std::string* PathOf(ScreenID screen);  // the template path, or null (NONE and ids outside the table)
};
