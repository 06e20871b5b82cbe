/*
 * Gives each serialisable field type a Read from JSON and a Copy, chosen at compile time by
 * specialisation. Simple values are checked and assigned directly, vectors and lists hand their
 * elements on to other codecs, and structs without a specialisation go through the type registry.
 * Readers report through LoadContext instead of returning a result, so callers compare
 * errorCount() before and after. A refused simple value leaves the field as it was. References
 * starting with "#" are filled in later, so a field being read must not move in memory until the
 * deferred reads have run.
 */
#pragma once
// FieldCodec<T>: reads a serialised field of type T from content JSON and copies it for Instantiate.
// Special field types (designer events, curves) declare their own specialisation in their header.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/content/field_range.h"
#include "platform/content/load_context.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace engine {

class SceneObject;
class TypeInfo;
// These functions handle TypeInfo by pointer only, so the templates below work without including
// the registry's header here.
const TypeInfo* FindRegisteredType(std::type_index type);
void ReadStructFields(const TypeInfo* info, void* owner, const nlohmann::json& v, LoadContext& ctx, const char* typeName);
void CopyStructFields(const TypeInfo* info, const void* src, void* dst, CopyContext& ctx);
const char* JsonKindName(const nlohmann::json& v);
SceneObject* HolderOf(Object* found);  // the object itself, or a component's object
int EnumValueByName(std::type_index type, const std::string& name, bool& found);
void RegisterEnumNames(std::type_index type, std::vector<std::pair<std::string, int>> names);
bool ParseColor(const std::string& text, glm::vec4& out);  // "#RRGGBB" or "#RRGGBBAA"
std::string NumberText(const nlohmann::json& v);          // a JSON number as the file wrote it (shortest form)
std::string NumberText(double v);

// The fallback for a type no specialisation matches. An unregistered type still compiles and is
// only reported when such a field is read. Enable is there for the enable_if specialisations
// below.
template <class T, class Enable = void>
struct FieldCodec {  // serialised structs registered with ENGINE_REGISTER_TYPE
    static void Read(const nlohmann::json& v, T& out, LoadContext& ctx) {
        ReadStructFields(FindRegisteredType(typeid(T)), &out, v, ctx, typeid(T).name());
    }
    static void Copy(const T& src, T& dst, CopyContext& ctx) {
        CopyStructFields(FindRegisteredType(typeid(T)), &src, &dst, ctx);
    }
};

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& v, bool& out, LoadContext& ctx) {
        // Only true and false are taken; 0, 1 and "true" are refused.
        if (v.is_boolean()) out = v.get<bool>();
        else ctx.Error(std::string("expected true or false, found ") + JsonKindName(v));
    }
    static void Copy(const bool& s, bool& d, CopyContext&) { d = s; }
};

// Reads a JSON number into T when it fits: integers must be whole and within T's range, floats finite
// and within T's range. Otherwise one problem is reported, out keeps its value and the result is false.
template <class T>
bool ReadNumber(const nlohmann::json& v, T& out, LoadContext& ctx) {
    // bool counts as arithmetic in C++, so it has to be shut out by name; it has its own codec
    // above.
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_integral_v<T>) {
        // Must be tested first: is_number_integer() is also true for unsigned values, and one
        // above the signed 64-bit maximum would turn negative when read as long long.
        if (v.is_number_unsigned()) {
            unsigned long long u = v.get<unsigned long long>();
            if (u <= static_cast<unsigned long long>(Limits::max())) { out = static_cast<T>(u); return true; }
        } else if (v.is_number_integer()) {
            long long i = v.get<long long>();
            // For an unsigned T the test for negative values comes first, since a cast of -1 to
            // unsigned would give a huge number.
            bool fits = std::is_signed_v<T> ? i >= static_cast<long long>(Limits::min()) && i <= static_cast<long long>(Limits::max())
                                            : i >= 0 && static_cast<unsigned long long>(i) <= static_cast<unsigned long long>(Limits::max());
            if (fits) { out = static_cast<T>(i); return true; }
        } else if (v.is_number_float()) {
            double d = v.get<double>();
            // Whole numbers written as floats are accepted: 3.0 is read as 3, while 3.5 is
            // refused.
            if (!std::isfinite(d) || d != std::floor(d)) { ctx.Error(fmt::format("expected an integer, found {}", NumberText(v))); return false; }
            // Compared as doubles, so no out-of-range cast happens; max() + 1 is a power of two, exact there.
            if (d >= static_cast<double>(Limits::min()) && d < static_cast<double>(Limits::max()) + 1.0) { out = static_cast<T>(d); return true; }
        } else {
            ctx.Error(fmt::format("expected an integer, found {}", JsonKindName(v)));
            return false;
        }
        // Integers that did not fit arrive here. For a 16-bit signed field, 40000 gives "40000 is
        // out of range (-32768 to 32767)".
        ctx.Error(fmt::format("{} is out of range ({} to {})", NumberText(v), Limits::min(), Limits::max()));
        return false;
    } else {
        if (!v.is_number()) { ctx.Error(fmt::format("expected a number, found {}", JsonKindName(v))); return false; }
        double d = v.get<double>();
        // Checked before the cast, because a double such as 1e39 is finite but lies beyond a
        // float's largest value of about 3.4e38.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(Limits::max())) {
            ctx.Error(fmt::format("{} is out of range (a finite number of magnitude at most {})", NumberText(v), Limits::max()));
            return false;
        }
        out = static_cast<T>(d);
        return true;
    }
}

// bool is left out here so that this specialisation does not take numbers for a true/false field.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& v, T& out, LoadContext& ctx) { ReadNumber(v, out, ctx); }
    static void Copy(const T& s, T& d, CopyContext&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const nlohmann::json& v, T& out, LoadContext& ctx) {
        if (v.is_number()) {
            // A number goes through int first, so 1.5 or a value too large for int is refused by
            // ReadNumber. A text is looked up among the names registered for exactly this type.
            int value = 0;
            if (ReadNumber(v, value, ctx)) out = static_cast<T>(value);
            return;
        }
        if (v.is_string()) {
            bool found = false;
            int value = EnumValueByName(typeid(T), v.get<std::string>(), found);
            if (found) { out = static_cast<T>(value); return; }
            ctx.Error("unknown enumeration value \"" + v.get<std::string>() + "\"");
            return;
        }
        ctx.Error(std::string("expected an enumeration value, found ") + JsonKindName(v));
    }
    static void Copy(const T& s, T& d, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& v, std::string& out, LoadContext& ctx) {
        if (v.is_string()) out = v.get<std::string>();
        else ctx.Error(std::string("expected a text, found ") + JsonKindName(v));
    }
    static void Copy(const std::string& s, std::string& d, CopyContext&) { d = s; }
};

template <int N>
struct VectorCodec {
    template <class V> static void Read(const nlohmann::json& v, V& out, LoadContext& ctx) {
        // Compiled only for four components, because the assignment from a vec4 colour would not
        // build for the smaller vectors.
        if constexpr (N == 4) {
            if (v.is_string()) {
                glm::vec4 c;
                if (ParseColor(v.get<std::string>(), c)) out = c;
                else ctx.Error("malformed colour \"" + v.get<std::string>() + "\"");
                return;
            }
        }
        // Four-component fields also accept three numbers, such as a colour without alpha.
        bool ok = v.is_array() && (v.size() == N || (N == 4 && v.size() == 3));
        if (ok) for (const auto& e : v) ok = ok && e.is_number();
        if (!ok) { ctx.Error(std::string("expected an array of ").append(std::to_string(N)).append(" numbers")); return; }
        // Works on a copy, so an element that fails halfway leaves out unchanged.
        V read = out;
        for (int i = 0; i < N; ++i) {
            // Stays only for an element the array does not have: [0.2, 0.4, 0.6] read into a vec4
            // gives 0.2, 0.4, 0.6 and 1. The others are overwritten by ReadNumber.
            read[i] = 1.0f;
            if (i < static_cast<int>(v.size()) && !ReadNumber(v[i], read[i], ctx)) return;
        }
        out = read;
    }
};
template <> struct FieldCodec<glm::vec2> {
    static void Read(const nlohmann::json& v, glm::vec2& o, LoadContext& c) { VectorCodec<2>::Read(v, o, c); }
    static void Copy(const glm::vec2& s, glm::vec2& d, CopyContext&) { d = s; }
};
template <> struct FieldCodec<glm::vec3> {
    static void Read(const nlohmann::json& v, glm::vec3& o, LoadContext& c) { VectorCodec<3>::Read(v, o, c); }
    static void Copy(const glm::vec3& s, glm::vec3& d, CopyContext&) { d = s; }
};
template <> struct FieldCodec<glm::vec4> {  // also colours: [r, g, b(, a)] or "#RRGGBB(AA)"
    static void Read(const nlohmann::json& v, glm::vec4& o, LoadContext& c) { VectorCodec<4>::Read(v, o, c); }
    static void Copy(const glm::vec4& s, glm::vec4& d, CopyContext&) { d = s; }
};
template <> struct FieldCodec<glm::quat> {  // Euler degrees [x, y, z]
    // Defined in field_codec.cpp, since the conversion from Euler angles needs Transform.
    static void Read(const nlohmann::json& v, glm::quat& o, LoadContext& c);
    static void Copy(const glm::quat& s, glm::quat& d, CopyContext&) { d = s; }
};

template <class T>
struct FieldCodec<Ref<T>> {  // "#id", "res:Path", "asset:path" or null
    static void Read(const nlohmann::json& v, Ref<T>& out, LoadContext& ctx) {
        // null clears the reference, whereas a reference that cannot be resolved leaves it as it
        // was.
        if (v.is_null()) { out = nullptr; return; }
        if (!v.is_string()) { ctx.Error(std::string("expected a reference text, found ") + JsonKindName(v)); return; }
        std::string text = v.get<std::string>();
        // out is held by reference and may be written long after Read returns, so the object with
        // this field must stay alive and in place until then. text is held by value because the
        // local string is gone by that time.
        auto resolve = [&out, text, &ctx]() {
            Object* found = ctx.Resolve(text);
            if (!found) return;
            T* typed = dynamic_cast<T*>(found);
            if constexpr (std::is_same_v<T, SceneObject>) {
                // A reference to a component also serves a field that wants the object: it takes
                // the object the component sits on.
                if (!typed) typed = HolderOf(found);
            } else if constexpr (std::is_base_of_v<Component, T>) {
                // An object reference to a component type takes that component of the object.
                if (!typed)
                    if (SceneObject* holder = HolderOf(found)) typed = holder->GetComponent<T>();
            }
            if (!typed) { ctx.Error("reference \"" + text + "\" is not of the field's type"); return; }
            out = typed;
        };
        if (!text.empty() && text[0] == '#') {
            // When the deferred read runs, ctx names whichever object came last. The remembered
            // place is put back so an error line points at the object that holds the field.
            std::string object = ctx.object();
            ctx.Defer([resolve, &ctx, object] { ctx.setObject(object); resolve(); });
        } else {
            resolve();
        }
    }
    static void Copy(const Ref<T>& s, Ref<T>& d, CopyContext& ctx) {
        T* original = s.get();
        // The cast back is unchecked and relies on Remap giving an object of the same type as the
        // one passed in.
        d = original ? static_cast<T*>(static_cast<Object*>(ctx.Remap(original))) : nullptr;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& v, std::vector<T>& out, LoadContext& ctx) {
        if (!v.is_array()) { ctx.Error(std::string("expected an array, found ") + JsonKindName(v)); return; }
        // Cleared before resizing so each element starts from its default. An element that cannot
        // be read keeps that default and its slot, so the other elements keep their index.
        out.clear();
        out.resize(v.size());  // sized first: deferred references point into the elements
        for (size_t i = 0; i < v.size(); ++i) FieldCodec<T>::Read(v[i], out[i], ctx);
    }
    static void Copy(const std::vector<T>& s, std::vector<T>& d, CopyContext& ctx) {
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], ctx);
    }
};

// Reads a ranged field into value; false (one problem reported) when it is unreadable or outside range.
template <class F>
bool ReadRanged(const nlohmann::json& v, F& value, const FieldRange& range, LoadContext& ctx) {
    // On a range failure value already holds the refused number. Callers therefore pass a copy and
    // store it only when the result is true, as ReadTransform does with position and scale.
    int before = ctx.errorCount();
    FieldCodec<F>::Read(v, value, ctx);
    if (ctx.errorCount() != before) return false;
    std::string bad;
    if (!FindOutOfRange(value, range, bad)) return true;
    ctx.Error(fmt::format("{} is out of range ({}); the field keeps its default", bad, range.Describe()));
    return false;
}

}  // namespace engine
