/*
 * Decides whether a scene name from the command line may be started. StartableScenes builds the
 * list from the project file and the scenes folder, and SceneChoiceError checks a name against it,
 * reading both again on each call. Both apply IsPlainSceneName, so a name is checked before it
 * becomes part of a path.
 */
#include "app/scene_choice.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

bool IsPlainSceneName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::vector<std::string> StartableScenes(const std::string& contentDir) {
    std::vector<std::string> scenes;
    std::ifstream in(contentDir + "/project.json");
    if (!in) return scenes;
    // Read quietly: a broken project file is reported by the run itself (and by --check-content).
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    // Parsing without exceptions gives a discarded value on bad JSON, which is not an object and
    // so ends here with an empty list. A missing file ends the same way above.
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) return scenes;
    std::error_code ec;
    for (const auto& entry : doc["scenes"]) {
        if (!entry.is_string()) continue;
        std::string name = entry.get<std::string>();
        // Duplicates are dropped, so the first mention sets a scene's place in the order.
        if (!IsPlainSceneName(name) || std::find(scenes.begin(), scenes.end(), name) != scenes.end()) continue;
        // The error_code overload makes a file system failure count as "no such file" instead of
        // throwing.
        if (std::filesystem::is_regular_file(contentDir + "/scenes/" + name + ".json", ec)) scenes.push_back(name);
    }
    return scenes;
}

std::string SceneChoiceError(const std::string& contentDir, const std::string& name) {
    std::vector<std::string> scenes = StartableScenes(contentDir);
    if (IsPlainSceneName(name) && std::find(scenes.begin(), scenes.end(), name) != scenes.end()) return "";
    std::string known;
    for (const std::string& s : scenes) known += (known.empty() ? "" : ", ") + s;
    std::string shown;
    // At most 80 characters are shown, and bytes outside printable ASCII become '?', so a tab in
    // "a\tb" prints as "a?b".
    for (char c : name.substr(0, 80)) shown += (c >= 0x20 && c < 0x7f) ? c : '?';  // the name is outside input: print it tamed
    return "--scene: \"" + shown + "\" is not a scene of " + contentDir + " (scenes: " + (known.empty() ? "none" : known) + ")";
}
