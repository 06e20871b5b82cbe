#pragma once
// Which scenes the command line may start: the project's scenes whose files are in the content folder.
#include <string>
#include <string_view>
#include <vector>

// Letters, digits, '_' and '-' only (at most 64): a name that cannot leave the scenes folder.
bool IsPlainSceneName(std::string_view name);

// The project's scenes (project.json "scenes") with a plain name and a file content/scenes/<name>.json, in the project's order.
std::vector<std::string> StartableScenes(const std::string& contentDir);

// Empty when `name` can be started from `contentDir`, else the one-line reason.
std::string SceneChoiceError(const std::string& contentDir, const std::string& name);
