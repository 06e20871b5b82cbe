#pragma once
// The resource folder (content/resources/): templates by path, loaded once and kept.
// Data assets (content/assets/) are shared instances, loaded once by path.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/data_asset.h"
#include "platform/scene/scene_object.h"

namespace engine {

class Resources {
public:
    static SceneObject* Load(std::string_view path);  // "Prefabs/Screens/GameScreen": a template, or null (one error line)
    static SceneObject* Load(std::string_view path, std::string* problem);  // quiet: null and the reason instead of a line
    template <class T> static T* Load(std::string_view path) {  // the template's component T
        SceneObject* o = Load(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    static bool Exists(std::string_view path);         // a file for that template path exists
    static bool IsPathInside(std::string_view path);   // relative and without "..": it stays inside its content folder
    static DataAsset* LoadAsset(std::string_view path);  // "levels/Level01": a data asset, or null (one error line)
    static DataAsset* LoadAsset(std::string_view path, std::string* problem);  // quiet: null and the reason instead of a line
    template <class T> static T* LoadAsset(std::string_view path) { return dynamic_cast<T*>(LoadAsset(path)); }
    static void Forget(std::string_view path);         // drops the cached template or its failure: the next Load reads the file again
    static void ForgetAsset(std::string_view path);    // the same for a data asset
    static int UnloadUnusedAssets();                     // drops templates and assets no Ref holds; returns how many
    static std::vector<std::string> ListTemplates();   // every template path under the resource folder
    static std::vector<std::string> ListAssets();      // every asset path under the asset folder
    static std::string resourceFolder();
    static std::string assetFolder();
};

}  // namespace engine
