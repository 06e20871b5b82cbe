/*
 * Keeps a count of completed levels in memory and writes it through to the save store on every
 * change, so the two agree once Init has loaded it.
 */
#include "gameplay_kit/progression/game_progress_manager.h"

#include "core/facade/tamber.h"

ENGINE_REGISTER_TYPE(TBGameplay::GameProgressManager, "GameProgressManager");

namespace TBGameplay {

void GameProgressManager::Reflect(engine::TypeBuilder<GameProgressManager>& t) {
    t.Base<TBCore::BaseBehaviour>().Method("LevelCompleted", &GameProgressManager::LevelCompleted);
}

void GameProgressManager::Init() { m_currentLevel = TBCore::Tamber::GetInt(LEVEL_KEY, 0); }

// Without an instance the answer is 0, the same as for a player who has completed nothing.
int GameProgressManager::Level() {
    GameProgressManager* self = Instance();
    return self ? self->m_currentLevel : 0;
}

void GameProgressManager::LevelCompleted() { SetLevel(m_currentLevel + 1); }

void GameProgressManager::SetLevel(int level) {
    m_currentLevel = level;
    TBCore::Tamber::SetInt(LEVEL_KEY, m_currentLevel);
}

}  // namespace TBGameplay
