#pragma once
// GameProgressManager: how many levels the player has completed (0-based), kept in the save store
// under "progress_manager_level". Raises no event.
#include "core/singleton/mono_singleton.h"

namespace TBGameplay {

class GameProgressManager : public TBCore::MonoSingleton<GameProgressManager> {
public:
    static constexpr const char* LEVEL_KEY = "progress_manager_level";

    static int Level();             // the instance's count
    void LevelCompleted();          // one more, saved
    void SetLevel(int level);       // saved
    static void Reflect(engine::TypeBuilder<GameProgressManager>& t);

protected:
    void Init() override;           // reads the saved count (0 on a fresh install)

private:
    int m_currentLevel = 0;
};

}  // namespace TBGameplay
