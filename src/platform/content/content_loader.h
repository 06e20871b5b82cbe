#pragma once
// Builds objects from content JSON: scenes, templates and data assets.
// Every problem is one error line naming the file and the object; the item is skipped and loading goes on.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "platform/content/load_context.h"
#include "platform/scene/data_asset.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace engine {

class ContentLoader {
public:
    static constexpr int kMaxJsonDepth = 512;    // deeper values of a file are left out (one problem line)
    static constexpr int kMaxObjectDepth = 256;  // levels of one object tree, placed templates included

    static std::optional<nlohmann::json> ReadJsonFile(const std::string& path, LoadContext& ctx);  // problem logged when unreadable
    static std::optional<nlohmann::json> ParseJson(const std::string& text, LoadContext& ctx);    // problem logged when malformed
    // Builds one object tree (not yet in a scene, nothing runs). Null when the entry is unusable.
    static std::unique_ptr<SceneObject> BuildObject(const nlohmann::json& entry, LoadContext& ctx);
    // Puts a built tree in the active scene (or under parent) and switches it on; returns its root.
    static SceneObject* PlaceObject(std::unique_ptr<SceneObject> root, Transform* parent = nullptr);
    // Builds the scene file's objects into scene and switches them on in file order. False when the file is unusable.
    static bool LoadSceneFile(const std::string& file, Scene* scene);
    static SceneObject* LoadTemplateFile(const std::string& file, Scene* templates);  // root template, or null
    static std::unique_ptr<DataAsset> LoadAssetFile(const std::string& file);
    // Loads every content file of the project; returns the number of problems (each already logged).
    static int CheckAll(const std::string& contentDir);
    static int CheckSceneFile(const std::string& file);  // builds the scene's objects and drops them (nothing runs); its problems
};

}  // namespace engine
