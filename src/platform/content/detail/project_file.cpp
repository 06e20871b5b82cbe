/*
 * Turns the project's JSON document into ProjectSettings, starting from defaults and overwriting
 * them key by key. A bad value is reported through the LoadContext and reading goes on, so one run
 * can collect many problems. The order matters: layers are settled before collision pairs look
 * them up, the fixed step before the maximum delta time is compared with it, and the scene list
 * before the first scene is checked against it.
 */
#include "platform/content/detail/project_file.h"

#include <algorithm>

#include "platform/content/content_loader.h"
#include "platform/content/resources.h"
#include "platform/runtime/log.h"
#include "platform/scene/project_settings.h"

using nlohmann::json;

namespace engine {

// False does not mean that nothing was loaded. Once the root is known to be an object, usable is
// true and the accepted values are kept beside the reported problems; only an unreadable file or
// another root type leaves usable false.
bool ProjectFile::Load(const std::string& file, ProjectSettings& p) {
    p.SetDefaults();
    LoadContext ctx(file);
    p.problems = 0;
    p.usable = false;
    auto doc = ContentLoader::ReadJsonFile(file, ctx);
    if (doc && !doc->is_object()) ctx.Error("project settings must be a JSON object");
    if (!doc || !doc->is_object()) {
        p.problems = ctx.errorCount();
        return false;
    }
    p.usable = true;
    // A missing key or a value that is no array leaves out untouched, so its defaults survive. An
    // array replaces the whole list, even when empty; entries that are not texts are dropped
    // singly, so ["A", 3, "B"] gives A and B plus one problem.
    auto strings = [&](const char* key, std::vector<std::string>& out) {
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
    // An unknown key counts as a problem, which makes Load return false, but the known keys are
    // still read.
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        static const char* known[] = {"tags", "layers", "ignoreCollisions", "fixedStep", "maximumDeltaTime", "referenceResolution", "screenSize", "scenes", "firstScene"};
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }))
            ctx.Error("unknown key \"" + it.key() + "\"");
    }
    // Read into a separate list because the helper clears its target: the file's tags add to the
    // default ones instead of replacing them, and a tag already present is not added twice.
    std::vector<std::string> extraTags;
    strings("tags", extraTags);
    for (auto& t : extraTags)
        if (!p.HasTag(t)) p.tags.push_back(t);
    strings("layers", p.layers);
    if (p.layers.size() > 32) {
        ctx.Error("at most 32 layers");
        // The cut comes before the lookups below. With 33 names and "DropItem" as the last, the
        // list is shortened to 32 and the missing layer is reported as a second problem.
        p.layers.resize(32);
    }
    if (p.NameToLayer("DropItem") < 0) ctx.Error("the layers must hold \"DropItem\"");
    if (doc->contains("ignoreCollisions")) {
        const json& v = (*doc)["ignoreCollisions"];
        if (!v.is_array()) ctx.Error("\"ignoreCollisions\" must be an array of layer-name pairs");
        else
            for (const auto& pair : v) {
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                    ctx.Error("\"ignoreCollisions\" entries are pairs of layer names");
                    continue;
                }
                // Names are resolved against the final layer list, so a pair naming a layer that
                // was cut off is reported and changes nothing.
                int a = p.NameToLayer(pair[0].get<std::string>()), b = p.NameToLayer(pair[1].get<std::string>());
                if (a < 0 || b < 0) ctx.Error("unknown layer in \"ignoreCollisions\": " + pair.dump());
                else p.SetLayersCollide(a, b, false);
            }
    }
    if (doc->contains("fixedStep")) {
        const json& v = (*doc)["fixedStep"];
        // The range is tested on the double before narrowing to float. 0.02 is taken; 0 and 0.5
        // are reported and the default stays.
        if (v.is_number() && v.get<double>() > 0.0 && v.get<double>() <= 0.1) p.fixedStep = v.get<float>();
        else ctx.Error("\"fixedStep\" must be a number of seconds in (0, 0.1]");
    }
    if (doc->contains("maximumDeltaTime")) {
        const json& v = (*doc)["maximumDeltaTime"];
        // The lower bound is the step in effect by now, from the file or the defaults: with a step
        // of 0.05, a value of 0.02 is refused.
        if (v.is_number() && v.get<double>() >= p.fixedStep && v.get<double>() <= 1.0) p.maximumDeltaTime = v.get<float>();
        else ctx.Error("\"maximumDeltaTime\" must be a number of seconds from \"fixedStep\" to 1");
    }
    auto vec2 = [&](const char* key, auto& out) {
        if (!doc->contains(key)) return;
        const json& v = (*doc)[key];
        // Both numbers are checked before either is stored, so a bad pair never leaves one new and
        // one old component.
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() && v[0].get<double>() > 0 && v[1].get<double>() > 0) {
            out.x = v[0].get<float>();
            out.y = v[1].get<float>();
        } else {
            ctx.Error(std::string("\"") + key + "\" must be two positive numbers");
        }
    };
    vec2("referenceResolution", p.referenceResolution);
    vec2("screenSize", p.screenSize);
    strings("scenes", p.scenes);
    // Scene names are paths under p.scenes/: like every content path they stay inside their folder.
    std::erase_if(p.scenes, [&ctx](const std::string& name) {
        if (Resources::IsPathInside(name)) return false;
        ctx.Error("scene \"" + name + "\" is not a path inside the scenes folder; it is left out");
        return true;
    });
    if (doc->contains("firstScene")) {
        const json& v = (*doc)["firstScene"];
        if (!v.is_string()) ctx.Error("\"firstScene\" must be a text");
        else if (!Resources::IsPathInside(v.get<std::string>()))
            ctx.Error("\"firstScene\" \"" + v.get<std::string>() + "\" is not a path inside the scenes folder");
        else p.firstScene = v.get<std::string>();
    }
    // Runs after the filter above, so the fallback is a scene name that passed the path check.
    // With scenes "A" and "B" and no first scene set, "A" is chosen.
    if (p.firstScene.empty() && !p.scenes.empty()) p.firstScene = p.scenes.front();
    if (!p.firstScene.empty() && std::find(p.scenes.begin(), p.scenes.end(), p.firstScene) == p.scenes.end())
        ctx.Error("\"firstScene\" \"" + p.firstScene + "\" is not in \"scenes\"");
    p.problems = ctx.errorCount();
    return p.problems == 0;
}

}  // namespace engine
