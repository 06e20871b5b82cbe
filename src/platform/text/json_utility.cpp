#include "platform/text/json_utility.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstdint>
#include <type_traits>

namespace engine {
namespace {

// Floats are held as float (not double), so that 0.1f writes as 0.1 and reads
// back as the same float without a detour through double rounding.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

template <class T> struct IsMap : std::false_type {};
template <class V> struct IsMap<std::map<std::string, V>> : std::true_type {};

std::string Dump(const Json& j) {
    // replace: invalid UTF-8 in a string becomes U+FFFD instead of throwing.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class V> Json ToArray(const std::vector<V>& items) {
    Json array = Json::array();
    for (const auto& v : items) array.push_back(v);
    return array;
}

template <class V> std::optional<V> Element(const Json& j) {
    if constexpr (std::is_same_v<V, std::string>) {
        if (j.is_string()) return j.get<std::string>();
    } else if constexpr (std::is_same_v<V, int>) {
        if (j.is_number_integer()) {
            if (j.is_number_unsigned()) {
                auto u = j.get<std::uint64_t>();
                if (u <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(u);
            } else {
                auto i = j.get<std::int64_t>();
                if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
            }
        }
    } else {
        if (j.is_number_float()) return j.get<float>();
        if (j.is_number_unsigned()) return static_cast<float>(j.get<std::uint64_t>());
        if (j.is_number_integer()) return static_cast<float>(j.get<std::int64_t>());
    }
    return std::nullopt;
}

template <class V> std::optional<std::vector<V>> ReadArray(const Json& root, const char* field, std::string& error) {
    auto it = root.find(field);
    if (it == root.end() || !it->is_array()) {
        error = std::string("field \"") + field + "\" is missing or not an array";
        return std::nullopt;
    }
    std::vector<V> out;
    out.reserve(it->size());
    for (const auto& element : *it) {
        std::optional<V> v = Element<V>(element);
        if (!v) {
            error = std::string("element ") + std::to_string(out.size()) + " of \"" + field + "\" has the wrong type or is out of range";
            return std::nullopt;
        }
        out.push_back(std::move(*v));
    }
    return out;
}

template <class T> std::optional<T> Parse(std::string_view text, std::string& error) {
    Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    if constexpr (IsMap<T>::value) {
        using V = typename T::mapped_type;
        auto keys = ReadArray<std::string>(root, "keys", error);
        if (!keys) return std::nullopt;
        auto values = ReadArray<V>(root, "values", error);
        if (!values) return std::nullopt;
        if (keys->size() != values->size()) {
            error = "\"keys\" and \"values\" have different lengths";
            return std::nullopt;
        }
        T out;
        for (size_t i = 0; i < keys->size(); ++i) {
            if (!out.emplace((*keys)[i], std::move((*values)[i])).second) {
                error = "key \"" + (*keys)[i] + "\" appears twice";
                return std::nullopt;
            }
        }
        return out;
    } else {
        return ReadArray<typename T::value_type>(root, "items", error);
    }
}

template <class V> std::string MapToJson(const std::map<std::string, V>& d) {
    Json keys = Json::array();
    Json values = Json::array();
    for (const auto& [k, v] : d) {
        keys.push_back(k);
        values.push_back(v);
    }
    Json root = Json::object();
    root["keys"] = std::move(keys);
    root["values"] = std::move(values);
    return Dump(root);
}

template <class V> std::string ListToJson(const std::vector<V>& items) {
    Json root = Json::object();
    root["items"] = ToArray(items);
    return Dump(root);
}

}  // namespace

std::string JsonUtility::ToJson(const std::vector<std::string>& items) { return ListToJson(items); }
std::string JsonUtility::ToJson(const std::vector<int>& items) { return ListToJson(items); }
std::string JsonUtility::ToJson(const std::vector<float>& items) { return ListToJson(items); }
std::string JsonUtility::ToJson(const std::map<std::string, std::string>& d) { return MapToJson(d); }
std::string JsonUtility::ToJson(const std::map<std::string, int>& d) { return MapToJson(d); }
std::string JsonUtility::ToJson(const std::map<std::string, float>& d) { return MapToJson(d); }

template <class T> std::optional<T> JsonUtility::FromJson(std::string_view json, std::string* error) {
    std::string reason;
    std::optional<T> result;
    try {
        result = Parse<T>(json, reason);
    } catch (const std::exception& e) {  // the parser does not throw in this mode; this is a last guard
        reason = e.what();
        result.reset();
    }
    if (!result && error) *error = reason;
    return result;
}

template std::optional<std::vector<std::string>> JsonUtility::FromJson(std::string_view, std::string*);
template std::optional<std::vector<int>> JsonUtility::FromJson(std::string_view, std::string*);
template std::optional<std::vector<float>> JsonUtility::FromJson(std::string_view, std::string*);
template std::optional<std::map<std::string, std::string>> JsonUtility::FromJson(std::string_view, std::string*);
template std::optional<std::map<std::string, int>> JsonUtility::FromJson(std::string_view, std::string*);
template std::optional<std::map<std::string, float>> JsonUtility::FromJson(std::string_view, std::string*);

}  // namespace engine
