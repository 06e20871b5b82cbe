/*
 * Reads the project settings from a JSON file over a set of defaults, and answers tag, layer and
 * collision questions from the result. Load resets everything and then checks key by key; a
 * rejected number is reported and leaves its default in place, so one mistake does not hide the
 * next. Order matters: layers are read before the collision pairs that name them, and scenes
 * before firstScene. The LayerMask functions ask the project of the current EngineHub.
 */
#include "platform/content/project_settings.h"

#include <algorithm>

#include "platform/content/content_loader.h"
#include "platform/content/resources.h"
#include "platform/runtime/engine_hub.h"
#include "platform/runtime/log.h"

using nlohmann::json;

namespace engine {

void ProjectSettings::SetDefaults() {
    tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    layers = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "DropItem"};
    // One 32-bit row per layer, where bit b of row a says whether the two collide; all ones lets
    // every pair collide until the file says otherwise.
    collisionMatrix.assign(32, 0xFFFFFFFFu);
    fixedStep = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    referenceResolution = {1080, 1920};
    screenSize = {1080, 1920};
    scenes.clear();
    firstScene.clear();
}

// Returns true only when there were no problems, while usable turns true as soon as the file
// proves to be a JSON object: one bad key gives false but usable.
bool ProjectSettings::Load(const std::string& file) {
    SetDefaults();
    LoadContext ctx(file);
    problems = 0;
    usable = false;
    auto doc = ContentLoader::ReadJsonFile(file, ctx);
    if (doc && !doc->is_object()) ctx.Error("project settings must be a JSON object");
    if (!doc || !doc->is_object()) {
        problems = ctx.errorCount();
        return false;
    }
    usable = true;
    auto strings = [&](const char* key, std::vector<std::string>& out) {
        // A missing key, or one that is not an array, leaves out as it was. An array replaces it,
        // even when empty, and entries that are not texts are skipped.
        if (!doc->contains(key)) return;
        const json& v = (*doc)[key];
        if (!v.is_array()) {
            ctx.Error(std::string("\"") + key + "\" must be an array of texts");
            return;
        }
        out.clear();
        for (const auto& e : v) {
            if (e.is_string()) out.push_back(e.get<std::string>());
            else ctx.Error(std::string("\"") + key + "\" must hold texts only");
        }
    };
    // A misspelt key would otherwise pass silently and leave the default in force. A new setting
    // must be added to this list too.
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        static const char* known[] = {"tags", "layers", "ignoreCollisions", "fixedStep", "maximumDeltaTime", "referenceResolution", "screenSize", "scenes", "firstScene"};
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }))
            ctx.Error("unknown key \"" + it.key() + "\"");
    }
    // Tags from the file add to the built-in ones, whereas layers replace the default list. HasTag
    // sees the tags added so far, so a repeat within the file is dropped as well.
    std::vector<std::string> extraTags;
    strings("tags", extraTags);
    for (auto& t : extraTags)
        if (!HasTag(t)) tags.push_back(t);
    strings("layers", layers);
    if (layers.size() > 32) {
        ctx.Error("at most 32 layers");
        // A layer number selects a row and a bit of the 32 by 32 matrix, so later names have no
        // place in it.
        layers.resize(32);
    }
    if (NameToLayer("DropItem") < 0) ctx.Error("the layers must hold \"DropItem\"");
    if (doc->contains("ignoreCollisions")) {
        const json& v = (*doc)["ignoreCollisions"];
        if (!v.is_array()) ctx.Error("\"ignoreCollisions\" must be an array of layer-name pairs");
        else
            for (const auto& pair : v) {
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                    ctx.Error("\"ignoreCollisions\" entries are pairs of layer names");
                    continue;
                }
                int a = NameToLayer(pair[0].get<std::string>()), b = NameToLayer(pair[1].get<std::string>());
                if (a < 0 || b < 0) ctx.Error("unknown layer in \"ignoreCollisions\": " + pair.dump());
                else SetLayersCollide(a, b, false);
            }
    }
    if (doc->contains("fixedStep")) {
        const json& v = (*doc)["fixedStep"];
        if (v.is_number() && v.get<double>() > 0.0 && v.get<double>() <= 0.1) fixedStep = v.get<float>();
        else ctx.Error("\"fixedStep\" must be a number of seconds in (0, 0.1]");
    }
    if (doc->contains("maximumDeltaTime")) {
        const json& v = (*doc)["maximumDeltaTime"];
        // The lower bound is the step now in force, so fixedStep must be read first. With this key
        // absent the default of a third of a second still fits, since fixedStep is at most 0.1.
        if (v.is_number() && v.get<double>() >= fixedStep && v.get<double>() <= 1.0) maximumDeltaTime = v.get<float>();
        else ctx.Error("\"maximumDeltaTime\" must be a number of seconds from \"fixedStep\" to 1");
    }
    auto vec2 = [&](const char* key, auto& out) {
        if (!doc->contains(key)) return;
        const json& v = (*doc)[key];
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() && v[0].get<double>() > 0 && v[1].get<double>() > 0) {
            out.x = v[0].get<float>();
            out.y = v[1].get<float>();
        } else {
            ctx.Error(std::string("\"") + key + "\" must be two positive numbers");
        }
    };
    vec2("referenceResolution", referenceResolution);
    vec2("screenSize", screenSize);
    strings("scenes", scenes);
    // Scene names are paths under scenes/: like every content path they stay inside their folder.
    std::erase_if(scenes, [&ctx](const std::string& name) {
        if (Resources::IsPathInside(name)) return false;
        ctx.Error("scene \"" + name + "\" is not a path inside the scenes folder; it is left out");
        return true;
    });
    if (doc->contains("firstScene")) {
        const json& v = (*doc)["firstScene"];
        if (!v.is_string()) ctx.Error("\"firstScene\" must be a text");
        else if (!Resources::IsPathInside(v.get<std::string>()))
            ctx.Error("\"firstScene\" \"" + v.get<std::string>() + "\" is not a path inside the scenes folder");
        else firstScene = v.get<std::string>();
    }
    // Runs after the list was filtered, so the fallback is the first scene that was kept.
    if (firstScene.empty() && !scenes.empty()) firstScene = scenes.front();
    if (!firstScene.empty() && std::find(scenes.begin(), scenes.end(), firstScene) == scenes.end())
        ctx.Error("\"firstScene\" \"" + firstScene + "\" is not in \"scenes\"");
    problems = ctx.errorCount();
    return problems == 0;
}

int ProjectSettings::NameToLayer(std::string_view name) const {
    // An empty name marks an unnamed slot, such as layer 3 in the defaults, and must not match it.
    if (name.empty()) return -1;
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return -1;
}

std::string ProjectSettings::LayerToName(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers.size()) ? layers[layer] : "";
}

bool ProjectSettings::LayersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a > 31 || b > 31) return false;
    return (collisionMatrix[a] >> b) & 1u;
}

// Writes both halves of the matrix, so LayersCollide answers the same in either order. Switching
// off Water (4) with DropItem (6) clears bit 6 of row 4, 0xFFFFFFFF to 0xFFFFFFBF, and bit 4 of
// row 6, giving 0xFFFFFFEF.
void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a > 31 || b > 31) return;
    if (collide) {
        collisionMatrix[a] |= 1u << b;
        collisionMatrix[b] |= 1u << a;
    } else {
        collisionMatrix[a] &= ~(1u << b);
        collisionMatrix[b] &= ~(1u << a);
    }
}

bool ProjectSettings::HasTag(std::string_view tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

int LayerMask::NameToLayer(std::string_view name) { return EngineHub::Current().project().NameToLayer(name); }
std::string LayerMask::LayerToName(int layer) { return EngineHub::Current().project().LayerToName(layer); }
// Unknown names are skipped, so a list with no known name gives 0. With the default layers, Water
// and UI give 1 << 4 | 1 << 5, which is 48.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

}  // namespace engine
