/*
 * Holds the parts of the field codecs that need no template: structs read and copied through their
 * registered fields, enumeration names, colours, rotations and the wording for error lines. The
 * enumeration names sit in one table filled by RegisterEnumNames and read by EnumValueByName, so a
 * type must be registered before its names can be read from content.
 */
#include "platform/content/field_codec.h"

#include <fmt/format.h>

#include <cstdio>
#include <mutex>

#include "platform/content/type_registry.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace engine {
namespace {
std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>>& EnumNames() {
    // Created on first use, so registrations made while other files' globals are being set up find
    // it ready.
    static std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>> names;
    return names;
}
}  // namespace

const TypeInfo* FindRegisteredType(std::type_index type) { return TypeRegistry::Get().Find(type); }

void ReadStructFields(const TypeInfo* info, void* owner, const nlohmann::json& v, LoadContext& ctx, const char* typeName) {
    if (!info) {
        ctx.Error(std::string("field type ") + typeName + " is not registered");
        return;
    }
    if (!v.is_object()) {
        ctx.Error("expected an object for " + info->name + ", found " + JsonKindName(v));
        return;
    }
    const int errorsBefore = ctx.errorCount();
    for (auto it = v.begin(); it != v.end(); ++it) {
        const TypeInfo* fieldOwner = nullptr;
        const FieldInfo* f = info->FindField(it.key(), &fieldOwner);
        if (!f) {
            ctx.Error("unknown field \"" + it.key() + "\" of " + info->name);
            continue;
        }
        f->read(owner, it.value(), ctx);
    }
    // The struct's own rules run only when no field added an error, so one bad value does not
    // bring further lines.
    if (ctx.errorCount() == errorsBefore)
        for (const auto& check : info->validators) check(owner, ctx);
}

void CopyStructFields(const TypeInfo* info, const void* src, void* dst, CopyContext& ctx) {
    // For an unregistered type nothing is copied and dst keeps what it had.
    if (!info) return;
    info->ForEachField([&](const TypeInfo&, const FieldInfo& f) { f.copy(src, dst, ctx); });
}

const char* JsonKindName(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number";
        default: return "something else";
    }
}

std::string NumberText(const nlohmann::json& v) {
    // Doubles are written in the shortest form that reads back the same, so 0.1 shows as 0.1.
    if (v.is_number_float()) return NumberText(v.get<double>());
    return v.is_number() ? v.dump() : JsonKindName(v);
}
std::string NumberText(double v) { return fmt::format("{}", v); }

// Null for null and for an object that is neither a SceneObject nor a Component, such as a data
// asset.
SceneObject* HolderOf(Object* found) {
    if (auto* o = dynamic_cast<SceneObject*>(found)) return o;
    if (auto* c = dynamic_cast<Component*>(found)) return c->gameObject();
    return nullptr;
}

void RegisterEnumNames(std::type_index type, std::vector<std::pair<std::string, int>> names) { EnumNames()[type] = std::move(names); }

int EnumValueByName(std::type_index type, const std::string& name, bool& found) {
    // found is needed because 0 can be a real enumeration value as well as the result of a miss.
    // Names must match exactly, including case.
    found = false;
    auto it = EnumNames().find(type);
    if (it == EnumNames().end()) return 0;
    for (const auto& [n, v] : it->second)
        if (n == name) {
            found = true;
            return v;
        }
    return 0;
}

// "#FF8000" has three pairs: FF is 15 * 16 + 15 = 255, 80 is 128 and 00 is 0. Alpha keeps its
// preset 255, so the result is about (1, 0.5, 0, 1). out is written only after every digit was
// good.
bool ParseColor(const std::string& text, glm::vec4& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    unsigned values[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        unsigned v = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = text[1 + i * 2 + k];
            int d = (ch >= '0' && ch <= '9') ? ch - '0' : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10 : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10 : -1;
            if (d < 0) return false;
            v = v * 16 + static_cast<unsigned>(d);
        }
        values[i] = v;
    }
    out = glm::vec4(values[0], values[1], values[2], values[3]) / 255.0f;
    return true;
}

void FieldCodec<glm::quat>::Read(const nlohmann::json& v, glm::quat& o, LoadContext& c) {
    glm::vec3 euler(0.0f);
    // VectorCodec returns nothing, so the error count shows whether it failed; in that case o
    // keeps its rotation.
    int before = c.errorCount();
    VectorCodec<3>::Read(v, euler, c);
    if (c.errorCount() == before) o = Transform::EulerToQuat(euler);
}

}  // namespace engine
