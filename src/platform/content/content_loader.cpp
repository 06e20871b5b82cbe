/*
 * Turns the JSON of scenes, templates and data assets into engine objects. Text is parsed under a
 * nesting limit, object entries become detached trees with their components and fields, and
 * RunDeferred settles the postponed references once the whole file is built. One LoadContext per
 * file carries the current object and field for error lines and counts the errors; a bad value
 * costs its field, component or object, and the rest still loads. Of the file loads here, only
 * LoadSceneFile goes on to switch its objects on.
 */
#include "platform/content/content_loader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/content/content_file.h"
#include "platform/content/detail/object_copier.h"
#include "platform/content/detail/project_file.h"
#include "platform/content/resources.h"
#include "platform/content/type_registry.h"
#include "platform/runtime/engine_hub.h"
#include "platform/runtime/log.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/detail/scene_link.h"
#include "platform/scene/detail/world.h"
#include "platform/scene/project_settings.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine {
namespace {

// Runs during static initialisation and hands World a function pointer, so World can load scene
// files without naming this loader.
const bool s_sceneLoaderInstalled = World::InstallSceneFileLoader(&ContentLoader::LoadSceneFile);  // SceneManager loads

// Other keys are reported by BuildTree and otherwise ignored. A key newly read in BuildTree or
// ApplyCommon must be added here too, or each use of it logs an error.
const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "transform", "components", "children", "id", "prefab"};

bool IsKnownKey(const std::string& key) {
    for (const char* k : kObjectKeys)
        if (key == k) return true;
    return false;
}

// The type's rules between fields, for the type and each of its bases.
// Run only when every field read well: a refused field already had its line (one cause, one line).
void RunValidators(const TypeInfo& info, Object* object, LoadContext& ctx, int errorsBefore) {
    if (ctx.errorCount() != errorsBefore) return;
    // Goes from the type itself up through its bases. A check takes an untyped pointer, so the
    // object is first converted by the very type that declares the check; a type without
    // fromObject has its checks skipped.
    for (const TypeInfo* t = &info; t; t = t->base())
        for (const auto& check : t->validators)
            if (void* typed = t->fromObject ? t->fromObject(object) : nullptr) check(typed, ctx);
}

// An object's place in its file for error lines: the full path near the top, then only the root, the
// parent and the object, so the text stays short however deep the tree goes.
struct TreeSpot {
    std::string path;
    // Kept beside path because a shortened path for a child needs the parent's bare name.
    std::string name;
    int depth = 0;  // 1 for a root
};

// With objects A to F nested in that order, D at depth 4 reads A/B/C/D, E reads A/.../D/E and F
// reads A/.../E/F. The root is whatever stands before the first slash of the parent's path, which
// holds for a shortened path as well.
TreeSpot ChildSpot(const TreeSpot* parent, const std::string& name) {
    if (!parent) return {name, name, 1};
    TreeSpot spot{"", name, parent->depth + 1};
    if (spot.depth <= 4) spot.path = parent->path + "/" + name;
    else spot.path = parent->path.substr(0, parent->path.find('/')) + "/.../" + parent->name + "/" + name;
    return spot;
}

// Levels of the tree under (and with) o. Bounded: every loaded tree keeps within ContentLoader::kMaxObjectDepth.
int TreeDepth(const SceneObject* o) {
    // An object without children gives 1, a parent with one childless child gives 2.
    int deepest = 0;
    for (const auto& child : o->children()) deepest = std::max(deepest, TreeDepth(child.get()));
    return deepest + 1;
}

// Keys left out keep the transform's present values, which for a prefab instance are those of the
// copy. JSON objects iterate in key order, so position, rotation and scale are applied in that
// order however the file lists them.
void ReadTransform(const json& t, SceneObject* o, LoadContext& ctx) {
    if (!t.is_object()) {
        ctx.Error("\"transform\" must be an object");
        return;
    }
    Transform* tr = o->transform();
    for (auto it = t.begin(); it != t.end(); ++it) {
        ctx.setField("transform." + it.key());
        if (it.key() == "position") {
            glm::vec3 p = tr->localPosition();
            // When ReadRanged returns false the old position stays, and the scale below works the
            // same way.
            if (ReadRanged(it.value(), p, FieldRange::Place(), ctx)) tr->setLocalPosition(p);
        } else if (it.key() == "rotation") {
            glm::quat q = tr->localRotation();
            FieldCodec<glm::quat>::Read(it.value(), q, ctx);
            tr->setLocalRotation(q);
        } else if (it.key() == "scale") {
            glm::vec3 s = tr->localScale();
            if (ReadRanged(it.value(), s, FieldRange::Place(), ctx)) tr->setLocalScale(s);
        } else {
            ctx.Error("unknown key \"" + it.key() + "\"");
        }
    }
    // Without this, later errors about the object would be shown under the last transform key.
    ctx.setField("");
}

// Creates one component by its registered type, attaches it, then fills it key by key. An entry
// without a usable type adds nothing, while one with a bad field keeps the component and the
// fields that did read.
void ReadComponent(const json& entry, SceneObject* o, LoadContext& ctx) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
        ctx.Error("a component entry needs a \"type\" text");
        return;
    }
    std::string type = entry["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    if (!info || info->kind != TypeKind::Component) {
        ctx.Error("unknown component type \"" + type + "\"");
        return;
    }
    if (!info->create) {
        ctx.Error("component type \"" + type + "\" cannot be created (abstract)");
        return;
    }
    std::unique_ptr<Object> made = info->create();
    // Taken before any key is read, so one failed key is enough for RunValidators to skip the
    // checks between fields.
    const int errorsBefore = ctx.errorCount();
    // The kind check above is what makes this cast valid. Ownership goes to the object on the next
    // line, and c remains as a plain pointer for filling the fields.
    auto* c = static_cast<Component*>(made.release());
    SceneLink::AttachComponent(o, std::unique_ptr<Component>(c));
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        if (key == "id") {
            if (it.value().is_string()) ctx.RegisterId(it.value().get<std::string>(), c);
            else ctx.Error("\"id\" must be a text");
            continue;
        }
        // On a Behaviour the key sets the enabled flag. Another component that declares a field of
        // that name falls through to the field code below, and one with neither gets an error.
        if (key == "enabled" && (dynamic_cast<Behaviour*>(c) || !info->FindField(key))) {  // colliders keep it as a field
            auto* b = dynamic_cast<Behaviour*>(c);
            if (!it.value().is_boolean()) ctx.Error("\"enabled\" must be true or false");
            else if (b) b->setEnabled(it.value().get<bool>());
            else ctx.Error("component type \"" + type + "\" has no enabled flag");
            continue;
        }
        const TypeInfo* owner = nullptr;
        const FieldInfo* f = info->FindField(key, &owner);
        if (!f) {
            ctx.Error("unknown field \"" + key + "\" of " + type);
            continue;
        }
        ctx.setField(type + "." + key);
        // The field may be declared in a base type, and read takes an untyped pointer, so the
        // object must be converted by the declaring type and not by the component's own.
        f->read(owner->fromObject(c), it.value(), ctx);
        ctx.setField("");
    }
    RunValidators(*info, c, ctx, errorsBefore);
}

// Handles the keys that plain objects and prefab instances share. For an instance it runs after
// the copy, so a tag or transform given in the entry replaces the copied one.
void ApplyCommon(const json& entry, SceneObject* o, LoadContext& ctx) {
    if (entry.contains("tag")) {
        const json& t = entry["tag"];
        if (!t.is_string()) ctx.Error("\"tag\" must be a text");
        else if (!EngineHub::Current().project().HasTag(t.get<std::string>())) ctx.Error("unknown tag \"" + t.get<std::string>() + "\"");
        else o->setTag(t.get<std::string>());
    }
    if (entry.contains("layer")) {
        const json& l = entry["layer"];
        long long layer = -1;
        if (l.is_string()) layer = EngineHub::Current().project().NameToLayer(l.get<std::string>());
        else if (l.is_number_integer() && !l.is_number_unsigned()) layer = l.get<long long>();
        else if (l.is_number_unsigned()) layer = 32;
        if (layer < 0 || layer > 31) ctx.Error("unknown layer " + (l.is_string() ? "\"" + l.get<std::string>() + "\"" : NumberText(l)));
        else o->setLayer(static_cast<int>(layer));
    }
    if (entry.contains("active")) {
        if (!entry["active"].is_boolean()) ctx.Error("\"active\" must be true or false");
        else if (!entry["active"].get<bool>()) o->SetActive(false);
    }
    if (entry.contains("transform")) ReadTransform(entry["transform"], o, ctx);
    if (entry.contains("id")) {
        if (entry["id"].is_string()) ctx.RegisterId(entry["id"].get<std::string>(), o);
        else ctx.Error("\"id\" must be a text");
    }
}

}  // namespace

// An unreadable file and malformed text both end as an error in ctx and an empty result, so
// callers only need to stop.
std::optional<json> ContentLoader::ReadJsonFile(const std::string& path, LoadContext& ctx) {
    std::string text;
    std::string problem;
    if (!ContentFile::Read(path, text, &problem)) {
        ctx.Error(problem);
        return std::nullopt;
    }
    return ParseJson(text, ctx);
}

std::optional<json> ContentLoader::ParseJson(const std::string& text, LoadContext& ctx) {
    // Values nested deeper than the limit are left out while parsing, so nothing later walks a deep tree.
    bool cut = false;
    // Returning false drops the value with everything in it. The outermost value starts at depth
    // 0, so a limit of 2 would keep the outer two arrays of [[[1]]] and drop the third.
    auto limitDepth = [&cut](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) && depth >= ContentLoader::kMaxJsonDepth) {
            cut = true;
            return false;
        }
        return true;
    };
    json doc;
    try {
        doc = json::parse(text, limitDepth);
    } catch (const json::exception& e) {
        std::string what = e.what();
        // The library's messages begin with a bracketed tag such as
        // [json.exception.parse_error.101]; only the text after it goes into the error line.
        size_t pos = what.find("] ");
        ctx.Error("malformed JSON: " + (pos == std::string::npos ? what : what.substr(pos + 2)));
        return std::nullopt;
    }
    if (cut) ctx.Error("nested deeper than " + std::to_string(ContentLoader::kMaxJsonDepth) + " levels; the deeper part is left out");
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}

namespace {

// Builds one entry and, by recursion, its children, all outside any scene. Null means that the
// entry is left out with everything under it. A null parent makes it a root at depth 1.
std::unique_ptr<SceneObject> BuildTree(const json& entry, LoadContext& ctx, const TreeSpot* parent) {
    if (!entry.is_object()) {
        ctx.Error("an object entry must be a JSON object");
        return nullptr;
    }
    std::string name = "GameObject";
    if (entry.contains("name")) {
        if (entry["name"].is_string()) name = entry["name"].get<std::string>();
        else ctx.Error("\"name\" must be a text");
    }
    const TreeSpot spot = ChildSpot(parent, name);
    const std::string& path = spot.path;
    ctx.setObject(path);
    // Tested before the object is made and before its children are visited, which bounds this
    // recursion and the later walks over the finished tree.
    if (spot.depth > ContentLoader::kMaxObjectDepth) {
        ctx.ErrorOnce("objects nested deeper than " + std::to_string(ContentLoader::kMaxObjectDepth) + " levels; this one and its children are left out");
        return nullptr;
    }
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (!IsKnownKey(it.key())) ctx.Error("unknown key \"" + it.key() + "\"");

    std::unique_ptr<SceneObject> o;
    if (entry.contains("prefab")) {
        // An instance of a template, placed and renamed here.
        const json& p = entry["prefab"];
        std::string ref = p.is_string() ? p.get<std::string>() : "";
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. A value that is not text leaves ref empty and fails here too.
        if (ref.rfind("res:", 0) != 0) {
            ctx.Error("\"prefab\" must be a \"res:Path\" text");
            return nullptr;
        }
        std::string problem;
        SceneObject* t = Resources::Load(ref.substr(4), &problem);
        ctx.setObject(path);
        if (!t) {
            ctx.Error("dangling reference \"" + ref + "\": " + (problem.empty() ? "no such template" : problem));
            return nullptr;
        }
        // The template's root takes this entry's own level, hence the minus one. A template of 4
        // levels placed at depth 3 fills levels 3 to 6, and 3 - 1 + 4 = 6 is what the limit is
        // compared with.
        if (spot.depth - 1 + TreeDepth(t) > ContentLoader::kMaxObjectDepth) {
            ctx.Error("placing \"" + ref + "\" here would nest objects deeper than " + std::to_string(ContentLoader::kMaxObjectDepth) + " levels; it is left out");
            return nullptr;
        }
        CopyContext copy;
        // Everything applied below goes to the copy, so the loaded template can serve further
        // instances.
        o = ObjectCopier::CopyTree(t, copy);
        // Without a name in the entry the copy's own name is left alone, though error lines then
        // show the object as GameObject.
        if (entry.contains("name")) o->setName(name);
        if (entry.contains("components")) ctx.Error("a prefab instance cannot add components; wrap it in an object");
    } else {
        o = SceneLink::CreateDetached(name);
    }
    ApplyCommon(entry, o.get(), ctx);
    if (!entry.contains("prefab") && entry.contains("components")) {
        const json& comps = entry["components"];
        if (!comps.is_array()) ctx.Error("\"components\" must be an array");
        else
            for (const auto& c : comps) {
                ctx.setObject(path);
                ReadComponent(c, o.get(), ctx);
            }
    }
    if (entry.contains("children")) {
        const json& kids = entry["children"];
        if (!kids.is_array()) {
            ctx.setObject(path);
            ctx.Error("\"children\" must be an array");
        } else {
            // A child that was left out comes back null and is passed over, and its siblings still
            // load.
            for (const auto& k : kids)
                if (auto child = BuildTree(k, ctx, &spot)) SceneLink::AdoptChild(o.get(), std::move(child));
        }
    }
    // The children moved the context to their own paths; errors that follow must name this object
    // again.
    ctx.setObject(path);
    return o;
}

}  // namespace

std::unique_ptr<SceneObject> ContentLoader::BuildObject(const json& entry, LoadContext& ctx) { return BuildTree(entry, ctx, nullptr); }

namespace {
// Shared by loading and checking. The usable flag says only that the file held an "objects" array:
// it stays true when single entries fail, and an empty array is usable with no roots.
std::vector<std::unique_ptr<SceneObject>> BuildFileObjects(const std::string& file, LoadContext& ctx, bool& usable) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    usable = false;
    auto doc = ContentLoader::ReadJsonFile(file, ctx);
    if (!doc) return roots;
    const json* objects = nullptr;
    if (doc->is_object() && doc->contains("objects")) objects = &(*doc)["objects"];
    if (!objects || !objects->is_array()) {
        ctx.Error("a scene file needs an \"objects\" array");
        return roots;
    }
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (it.key() != "objects" && it.key() != "name") ctx.Error("unknown key \"" + it.key() + "\"");
    usable = true;
    for (const auto& entry : *objects)
        if (auto o = ContentLoader::BuildObject(entry, ctx)) roots.push_back(std::move(o));
    // Waits for the last entry, so that a reference may point to an object written later in the
    // file.
    ctx.RunDeferred();
    return roots;
}
}  // namespace

SceneObject* ContentLoader::PlaceObject(std::unique_ptr<SceneObject> root, Transform* parent) {
    // Lets the result of a failed BuildObject be passed straight in.
    if (!root) return nullptr;
    return ObjectCopier::Place(std::move(root), parent, nullptr, nullptr);
}

// Works in two passes: every root enters the scene before the first is activated, so whatever
// activation runs finds the whole file in place.
bool ContentLoader::LoadSceneFile(const std::string& file, Scene* scene) {
    LoadContext ctx(file);
    bool usable = false;
    auto roots = BuildFileObjects(file, ctx, usable);
    std::vector<SceneObject*> placed;
    for (auto& r : roots) {
        SceneLink::SetScene(r.get(), scene);
        // The pointer stays good after the move below, since only ownership changes hands. The
        // second pass uses this separate list, so it does not depend on the scene's own list
        // staying unchanged.
        placed.push_back(r.get());
        SceneLink::Roots(scene).push_back(std::move(r));
    }
    // Switched on in file order once every reference is resolved.
    for (SceneObject* o : placed)
        if (!o->IsDestroyed()) SceneLink::RefreshActiveState(o);
    return usable;
}

// The file is a single object entry, not an "objects" array. The tree belongs to the templates
// scene afterwards, the returned pointer only refers to it, and nothing is activated here.
SceneObject* ContentLoader::LoadTemplateFile(const std::string& file, Scene* templates) {
    LoadContext ctx(file);
    auto doc = ReadJsonFile(file, ctx);
    if (!doc) return nullptr;
    auto root = BuildObject(*doc, ctx);
    ctx.RunDeferred();
    if (!root) return nullptr;
    SceneObject* raw = root.get();
    SceneLink::SetScene(root.get(), templates);
    SceneLink::Roots(templates).push_back(std::move(root));
    return raw;
}

// The caller owns the result. Apart from "type", each key must be a field of the asset's type or
// one of its bases; an unknown one is reported and skipped.
std::unique_ptr<DataAsset> ContentLoader::LoadAssetFile(const std::string& file) {
    LoadContext ctx(file);
    auto doc = ReadJsonFile(file, ctx);
    if (!doc) return nullptr;
    if (!doc->is_object() || !doc->contains("type") || !(*doc)["type"].is_string()) {
        ctx.Error("a data asset needs a \"type\" text");
        return nullptr;
    }
    std::string type = (*doc)["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    if (!info || info->kind != TypeKind::Asset || !info->create) {
        ctx.Error("unknown data asset type \"" + type + "\"");
        return nullptr;
    }
    std::unique_ptr<Object> made = info->create();
    std::unique_ptr<DataAsset> asset(static_cast<DataAsset*>(made.release()));
    // The name comes from the file, so data/Hit.json gives Hit. It is set before the fields are
    // read because error lines use it.
    asset->setName(fs::path(file).stem().string());
    ctx.setObject(asset->name());
    const int errorsBefore = ctx.errorCount();
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        if (it.key() == "type") continue;
        const TypeInfo* owner = nullptr;
        const FieldInfo* f = info->FindField(it.key(), &owner);
        if (!f) {
            ctx.Error("unknown field \"" + it.key() + "\" of " + type);
            continue;
        }
        ctx.setField(it.key());
        f->read(owner->fromObject(asset.get()), it.value(), ctx);
        ctx.setField("");
    }
    RunValidators(*info, asset.get(), ctx, errorsBefore);
    ctx.RunDeferred();
    return asset;
}

// Counts the errors of one file. Its trees never enter a scene and are freed on return.
int ContentLoader::CheckSceneFile(const std::string& file) {
    LoadContext ctx(file);
    bool usable = false;
    auto roots = BuildFileObjects(file, ctx, usable);  // built and dropped: nothing runs
    return ctx.errorCount();
}

int ContentLoader::CheckAll(const std::string& contentDir) {
    // The running engine read project.json already (and reported its problems); it is not read twice.
    int projectProblems = 0;
    bool projectUsable = true;
    if (EngineHub::Current().contentDir() == contentDir) {
        projectProblems = EngineHub::Current().project().problems;
        projectUsable = EngineHub::Current().project().usable;
    } else {
        // Loaded into a local object, so the running engine's settings stay as they are.
        ProjectSettings probe;
        ProjectFile::Load(contentDir + "/project.json", probe);
        projectProblems = probe.problems;
        projectUsable = probe.usable;
    }
    // Without usable project settings every tag and layer would be reported again: one cause, one line.
    if (!projectUsable) return projectProblems;
    // Counts the errors logged from here on, which is why the result of CheckSceneFile is dropped:
    // adding it would count scene errors twice. It starts after the project settings were read, as
    // their problems are already in projectProblems.
    LogCapture capture;
    for (const std::string& name : EngineHub::Current().project().scenes) CheckSceneFile(contentDir + "/scenes/" + name + ".json");
    for (const std::string& path : Resources::ListTemplates()) Resources::Load(path);
    for (const std::string& path : Resources::ListAssets()) Resources::LoadAsset(path);
    return projectProblems + capture.Count(LogLevel::Error);
}

}  // namespace engine
