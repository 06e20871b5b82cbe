#include "platform/content/content_loader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/content/content_file.h"
#include "platform/content/object_copier.h"
#include "platform/content/project_settings.h"
#include "platform/content/resources.h"
#include "platform/content/type_registry.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/world.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine {
namespace {

const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "transform", "components", "children", "id", "prefab"};

bool IsKnownKey(const std::string& key) {
    for (const char* k : kObjectKeys)
        if (key == k) return true;
    return false;
}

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
            FieldCodec<glm::vec3>::Read(it.value(), p, ctx);
            tr->setLocalPosition(p);
        } else if (it.key() == "rotation") {
            glm::quat q = tr->localRotation();
            FieldCodec<glm::quat>::Read(it.value(), q, ctx);
            tr->setLocalRotation(q);
        } else if (it.key() == "scale") {
            glm::vec3 s = tr->localScale();
            FieldCodec<glm::vec3>::Read(it.value(), s, ctx);
            tr->setLocalScale(s);
        } else {
            ctx.Error("unknown key \"" + it.key() + "\"");
        }
    }
    ctx.setField("");
}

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
    auto* c = static_cast<Component*>(made.release());
    o->AttachComponent(std::unique_ptr<Component>(c));
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        if (key == "id") {
            if (it.value().is_string()) ctx.RegisterId(it.value().get<std::string>(), c);
            else ctx.Error("\"id\" must be a text");
            continue;
        }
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
        f->read(owner->fromObject(c), it.value(), ctx);
        ctx.setField("");
    }
}

void ApplyCommon(const json& entry, SceneObject* o, LoadContext& ctx) {
    if (entry.contains("tag")) {
        const json& t = entry["tag"];
        if (!t.is_string()) ctx.Error("\"tag\" must be a text");
        else if (!Engine::Current().project().HasTag(t.get<std::string>())) ctx.Error("unknown tag \"" + t.get<std::string>() + "\"");
        else o->setTag(t.get<std::string>());
    }
    if (entry.contains("layer")) {
        const json& l = entry["layer"];
        int layer = -1;
        if (l.is_string()) layer = Engine::Current().project().NameToLayer(l.get<std::string>());
        else if (l.is_number_integer()) layer = l.get<int>();
        if (layer < 0 || layer > 31) ctx.Error("unknown layer " + l.dump());
        else o->setLayer(layer);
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

std::optional<json> ContentLoader::ReadJsonFile(const std::string& path, LoadContext& ctx) {
    std::string text;
    std::string problem;
    if (!ContentFile::Read(path, text, &problem)) {
        ctx.Error(problem);
        return std::nullopt;
    }
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        size_t pos = what.find("] ");
        ctx.Error("malformed JSON: " + (pos == std::string::npos ? what : what.substr(pos + 2)));
        return std::nullopt;
    }
}

std::unique_ptr<SceneObject> ContentLoader::BuildObject(const json& entry, LoadContext& ctx, const std::string& parentPath) {
    if (!entry.is_object()) {
        ctx.Error("an object entry must be a JSON object");
        return nullptr;
    }
    std::string name = "GameObject";
    if (entry.contains("name")) {
        if (entry["name"].is_string()) name = entry["name"].get<std::string>();
        else ctx.Error("\"name\" must be a text");
    }
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx.setObject(path);
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (!IsKnownKey(it.key())) ctx.Error("unknown key \"" + it.key() + "\"");

    std::unique_ptr<SceneObject> o;
    if (entry.contains("prefab")) {
        // An instance of a template, placed and renamed here.
        const json& p = entry["prefab"];
        std::string ref = p.is_string() ? p.get<std::string>() : "";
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
        CopyContext copy;
        o = ObjectCopier::CopyTree(t, copy);
        if (entry.contains("name")) o->setName(name);
        if (entry.contains("components")) ctx.Error("a prefab instance cannot add components; wrap it in an object");
    } else {
        o = SceneObject::CreateDetached(name);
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
            for (const auto& k : kids)
                if (auto child = BuildObject(k, ctx, path)) o->AdoptChild(std::move(child));
        }
    }
    ctx.setObject(path);
    return o;
}

namespace {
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
    ctx.RunDeferred();
    return roots;
}
}  // namespace

bool ContentLoader::LoadSceneFile(const std::string& file, Scene* scene) {
    LoadContext ctx(file);
    bool usable = false;
    auto roots = BuildFileObjects(file, ctx, usable);
    std::vector<SceneObject*> placed;
    for (auto& r : roots) {
        r->SetSceneRecursive(scene);
        placed.push_back(r.get());
        scene->roots().push_back(std::move(r));
    }
    // Switched on in file order once every reference is resolved.
    for (SceneObject* o : placed)
        if (!o->IsDestroyed()) o->RefreshActiveState();
    return usable;
}

SceneObject* ContentLoader::LoadTemplateFile(const std::string& file, Scene* templates) {
    LoadContext ctx(file);
    auto doc = ReadJsonFile(file, ctx);
    if (!doc) return nullptr;
    auto root = BuildObject(*doc, ctx);
    ctx.RunDeferred();
    if (!root) return nullptr;
    SceneObject* raw = root.get();
    root->SetSceneRecursive(templates);
    templates->roots().push_back(std::move(root));
    return raw;
}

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
    asset->setName(fs::path(file).stem().string());
    ctx.setObject(asset->name());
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
    ctx.RunDeferred();
    return asset;
}

int ContentLoader::CheckAll(const std::string& contentDir) {
    LogCapture capture;
    {
        LoadContext ctx(contentDir + "/project.json");
        ProjectSettings probe;
        probe.Load(contentDir + "/project.json");
    }
    for (const std::string& name : Engine::Current().project().scenes) {
        std::string file = contentDir + "/scenes/" + name + ".json";
        LoadContext ctx(file);
        bool usable = false;
        auto roots = BuildFileObjects(file, ctx, usable);  // built and dropped: nothing runs
    }
    for (const std::string& path : Resources::ListTemplates()) Resources::Load(path);
    for (const std::string& path : Resources::ListAssets()) Resources::LoadAsset(path);
    return capture.Count(LogLevel::Error);
}

}  // namespace engine
