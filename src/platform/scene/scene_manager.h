#pragma once
// Scene loading by name; loads and unloads take effect at the end of the frame.
#include <string>
#include <string_view>

#include "platform/scene/scene.h"

namespace engine {

class SceneManager {
public:
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);  // at end of frame
    static bool LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);  // at once (start-up, tests)
    static void UnloadSceneAsync(std::string_view name);  // finishes at end of frame
    static Scene* CreateScene(std::string_view name);  // a new empty loaded scene (active when none was)
    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);  // a loaded scene, or null
    static bool IsSceneValid(std::string_view name);       // listed in the project's scenes
    static int sceneCount();                               // loaded normal scenes
};

}  // namespace engine
