/*
 * Wraps the engine's scene manager with checks made before a request, so a caller learns from the
 * result whether a load or unload was asked for. ReloadScene instead logs an error when there is
 * nothing to reload.
 */
#include "gameplay_kit/utils/scene_helper.h"

#include <filesystem>
#include <string>

#include "platform/engine/engine.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_manager.h"

namespace TBGameplay {

void SceneHelper::ReloadScene() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (!active) {
        engine::Log::Error("SceneHelper.ReloadScene: no scene is active");
        return;
    }
    engine::SceneManager::LoadScene(active->name(), engine::LoadSceneMode::Single);
}

bool SceneHelper::LoadSceneByName(std::string_view m_name, engine::LoadSceneMode mode) {
    if (!IsSceneValid(m_name)) return false;
    // The true that follows means the load was requested, not that the scene is ready.
    engine::SceneManager::LoadScene(m_name, mode);
    return true;
}

bool SceneHelper::IsSceneValid(std::string_view m_name) {
    // Listed in the project and its file there: a listed scene without a file cannot be loaded either.
    if (!engine::SceneManager::IsSceneValid(m_name)) return false;
    // With the error code, a failing file query gives false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(engine::Engine::Current().contentDir() + "/scenes/" + std::string(m_name) + ".json", ec);
}

bool SceneHelper::UnloadScene(std::string_view m_name) {
    if (!engine::SceneManager::GetSceneByName(m_name)) return false;
    engine::SceneManager::UnloadSceneAsync(m_name);
    return true;
}

}  // namespace TBGameplay
