/*
 * Loads templates and data assets by path and keeps one instance of each. A request passes the
 * cache, the path check, the remembered failures and the set of loads in progress before a file is
 * read. Reading may lead back here for the references inside the file, so that set stops endless
 * loops. The overloads that take a problem text hand back the reason for a refusal, and the short
 * ones log it. All of them share the state in World::Get().resources().
 */
#include "platform/content/resources.h"

#include <algorithm>
#include <filesystem>

#include "platform/content/content_file.h"
#include "platform/content/content_loader.h"
#include "platform/runtime/engine_hub.h"
#include "platform/runtime/log.h"

#include <fmt/format.h>
#include "platform/scene/detail/world.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Templates and assets load the ones they refer to while they load; this bounds that chain.
constexpr size_t kMaxLoadNesting = 32;

// Gives names in the form Load takes: Prefabs/Screens/GameScreen.json becomes
// Prefabs/Screens/GameScreen. A missing folder gives an empty list.
std::vector<std::string> ListJson(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return out;
    // Opening and stepping report trouble through ec instead of throwing; the walk then ends with
    // what it has found.
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        std::string rel = fs::relative(it->path(), folder).replace_extension("").generic_string();
        out.push_back(rel);
    }
    // Directory order is unspecified, so sorting makes the list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

bool Resources::IsPathInside(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
    // Compares whole path parts, so "a..b" passes while "a/../b" is refused, although it would end
    // up inside the folder.
    for (auto part : fs::path(std::string(path)))
        if (part == "..") return false;
    return true;
}

std::string Resources::resourceFolder() { return EngineHub::Current().contentDir() + "/resources"; }
std::string Resources::assetFolder() { return EngineHub::Current().contentDir() + "/assets"; }

bool Resources::Exists(std::string_view path) {
    return IsPathInside(path) && ContentFile::Exists(resourceFolder() + "/" + std::string(path) + ".json");
}

SceneObject* Resources::Load(std::string_view path) {
    std::string problem;
    SceneObject* t = Load(path, &problem);
    // A template that failed to load reported its own problems already.
    if (!t && !problem.empty() && !World::Get().resources().failed.count(std::string(path))) Log::Error("Resources: {}", problem);
    return t;
}

DataAsset* Resources::LoadAsset(std::string_view path) {
    std::string problem;
    DataAsset* a = LoadAsset(path, &problem);
    if (!a && !problem.empty() && !World::Get().resources().failed.count("asset:" + std::string(path))) Log::Error("Resources: {}", problem);
    return a;
}

SceneObject* Resources::Load(std::string_view pathView, std::string* problem) {
    std::string path(pathView);
    auto& cache = World::Get().resources();
    if (auto it = cache.templates.find(path); it != cache.templates.end()) return it->second;
    if (!IsPathInside(path)) {
        *problem = fmt::format("\"{}\" is not a path inside the resource folder", path);
        return nullptr;
    }
    if (auto it = cache.failed.find(path); it != cache.failed.end()) {  // its problems were reported the first time
        *problem = it->second;
        return nullptr;
    }
    // A path is in this set while its file is being read, so meeting it here means a reference led
    // back to it, as when one template loads a second that asks for the first.
    if (cache.loading.count(path)) {
        *problem = fmt::format("template \"{}\" refers to itself", path);
        return nullptr;
    }
    // Templates and assets in progress count together: with 32 open, the next is refused. This
    // refusal, like a missing file, is not stored in failed, so a later call tries again.
    if (cache.loading.size() >= kMaxLoadNesting) {
        *problem = fmt::format("template \"{}\" is nested more than {} references deep", path, kMaxLoadNesting);
        return nullptr;
    }
    std::string file = resourceFolder() + "/" + path + ".json";
    if (!ContentFile::Exists(file)) {
        *problem = fmt::format("no template \"{}\" ({} is missing)", path, file);
        return nullptr;
    }
    // The mark must surround the read, because LoadContext::Resolve calls Load again for a "res:"
    // reference.
    cache.loading.insert(path);
    SceneObject* t = ContentLoader::LoadTemplateFile(file, World::Get().templates());
    cache.loading.erase(path);
    if (t) cache.templates[path] = t;
    else cache.failed[path] = *problem = fmt::format("template \"{}\" could not be loaded (its problems are reported above)", path);
    return t;
}

DataAsset* Resources::LoadAsset(std::string_view pathView, std::string* problem) {
    std::string path(pathView);
    auto& cache = World::Get().resources();
    if (auto it = cache.assets.find(path); it != cache.assets.end()) return it->second;
    if (!IsPathInside(path)) {
        *problem = fmt::format("\"{}\" is not a path inside the asset folder", path);
        return nullptr;
    }
    // The prefix keeps an asset apart from a template of the same path, since both use the same
    // failed and loading collections.
    if (auto it = cache.failed.find("asset:" + path); it != cache.failed.end()) {
        *problem = it->second;
        return nullptr;
    }
    if (cache.loading.count("asset:" + path)) {
        *problem = fmt::format("data asset \"{}\" refers to itself", path);
        return nullptr;
    }
    if (cache.loading.size() >= kMaxLoadNesting) {
        *problem = fmt::format("data asset \"{}\" is nested more than {} references deep", path, kMaxLoadNesting);
        return nullptr;
    }
    std::string file = assetFolder() + "/" + path + ".json";
    if (!ContentFile::Exists(file)) {
        *problem = fmt::format("no data asset \"{}\" ({} is missing)", path, file);
        return nullptr;
    }
    cache.loading.insert("asset:" + path);
    std::unique_ptr<DataAsset> asset = ContentLoader::LoadAssetFile(file);
    cache.loading.erase("asset:" + path);
    if (!asset) {
        cache.failed["asset:" + path] = *problem = fmt::format("data asset \"{}\" could not be loaded (its problems are reported above)", path);
        return nullptr;
    }
    // The path is set and the cache filled before OnLoaded, so the hook can read its own path, and
    // a LoadAsset of this asset from there returns it instead of reading the file again.
    asset->setAssetPath(path);
    // Taken before the move, which leaves asset null; ownedAssets owns the object and the assets
    // map only points to it.
    DataAsset* raw = asset.get();
    cache.ownedAssets.push_back(std::move(asset));
    cache.assets[path] = raw;
    raw->OnLoaded();
    return raw;
}

void Resources::Forget(std::string_view pathView) {
    const std::string path(pathView);
    auto& cache = World::Get().resources();
    // Without this, Load would keep returning the stored reason and never look at a corrected
    // file.
    cache.failed.erase(path);
    if (auto it = cache.templates.find(path); it != cache.templates.end()) {
        World::Get().DestroyImmediate(it->second);
        cache.templates.erase(it);
    }
}

void Resources::ForgetAsset(std::string_view pathView) {
    const std::string path(pathView);
    auto& cache = World::Get().resources();
    cache.failed.erase("asset:" + path);
    if (auto it = cache.assets.find(path); it != cache.assets.end()) {
        // Copied out first because erase ends the iterator; removing the owner below then destroys
        // the asset.
        DataAsset* a = it->second;
        cache.assets.erase(it);
        std::erase_if(cache.ownedAssets, [a](const auto& p) { return p.get() == a; });
    }
}

int Resources::UnloadUnusedAssets() {
    // A cached entry is unused when its object's handle is shared by nobody else: no Ref points at it.
    auto& cache = World::Get().resources();
    // Templates go before assets, so an asset whose last Ref sat in a dropped template can go in
    // the same call. An entry visited before its last holder is dropped stays until the next call.
    int dropped = 0;
    for (auto it = cache.templates.begin(); it != cache.templates.end();) {
        if (it->second->handle().use_count() == 1) {
            World::Get().DestroyImmediate(it->second);
            // erase returns the next entry, so the loop steps forward by itself only when it keeps
            // one.
            it = cache.templates.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    for (auto it = cache.assets.begin(); it != cache.assets.end();) {
        DataAsset* a = it->second;
        if (a->handle().use_count() == 1) {
            std::erase_if(cache.ownedAssets, [a](const auto& p) { return p.get() == a; });
            it = cache.assets.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

std::vector<std::string> Resources::ListTemplates() { return ListJson(resourceFolder()); }
std::vector<std::string> Resources::ListAssets() { return ListJson(assetFolder()); }

}  // namespace engine
