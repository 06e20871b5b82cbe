/*
 * Static front for scene work that looks up the current engine's World on every call and keeps no
 * state of its own. Loads and unloads go in as requests, while LoadSceneNow returns its result at
 * once.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>

#include "platform/runtime/engine_hub.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/detail/world.h"

namespace engine {

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { World::Get().RequestSceneLoad(std::string(name), mode); }
bool SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) { return World::Get().LoadSceneNow(std::string(name), mode); }
void SceneManager::UnloadSceneAsync(std::string_view name) { World::Get().RequestSceneUnload(std::string(name)); }
Scene* SceneManager::CreateScene(std::string_view name) { return World::Get().CreateScene(std::string(name)); }
Scene* SceneManager::GetActiveScene() { return World::Get().activeScene(); }
// Null is ignored, so the active scene cannot be cleared through here.
void SceneManager::SetActiveScene(Scene* scene) {
    if (scene) World::Get().setActiveScene(scene);
}
Scene* SceneManager::GetSceneByName(std::string_view name) { return World::Get().FindScene(name); }
// Asks the project's list of names, not the world, so a listed scene is valid before it is loaded.
bool SceneManager::IsSceneValid(std::string_view name) {
    const auto& scenes = EngineHub::Current().project().scenes;
    return std::find(scenes.begin(), scenes.end(), name) != scenes.end();
}
int SceneManager::sceneCount() { return static_cast<int>(World::Get().scenes().size()); }

}  // namespace engine
