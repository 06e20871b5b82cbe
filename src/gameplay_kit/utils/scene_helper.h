#pragma once
// SceneHelper: scenes by name (content/scenes/<name>.json, listed in the project) on the engine's scene manager.
#include <string_view>

#include "platform/scene/scene.h"

namespace TBGameplay {

class SceneHelper {
public:
    static void ReloadScene();  // the active scene again, replacing everything (at the end of the frame)
    static bool LoadSceneByName(std::string_view m_name, engine::LoadSceneMode mode = engine::LoadSceneMode::Single);  // false: not a scene of the build
    static bool IsSceneValid(std::string_view m_name);  // the build can load a scene of that name (listed, and its file there)
    static bool UnloadScene(std::string_view m_name);   // false: no such scene is loaded; else unloads it in the background
};

}  // namespace TBGameplay
