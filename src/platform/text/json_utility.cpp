/*
 * Converts lists and string-keyed maps of string, int and float values to compact JSON text and
 * back. A list becomes an object with one array, "savedList"; a map becomes an object with two
 * parallel arrays, "key" and "value", matched by index. Reading parses the text, finds the array
 * by name and converts it element by element, and the first fault ends the work with a reason in
 * an error string. FromJson gives the whole result or nothing, while ReadPairs also hands over the
 * pairs read before the fault.
 */
#include "platform/text/json_utility.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <initializer_list>
#include <cstdint>
#include <type_traits>

namespace engine {
namespace {

// Floats are held as float (not double), so that 0.1f writes as 0.1 and reads
// back as the same float without a detour through double rounding.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Lets Parse choose the pair layout at compile time; a type that is not a string-keyed std::map is
// read as a list.
template <class T> struct IsMap : std::false_type {};
template <class V> struct IsMap<std::map<std::string, V>> : std::true_type {};

std::string Dump(const Json& j) {
    // replace: invalid UTF-8 in a string becomes U+FFFD instead of throwing.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class V> Json ToArray(const std::vector<V>& items) {
    // A default Json is null, so without this an empty list would be written as null, which
    // FindArray refuses on reading.
    Json array = Json::array();
    for (const auto& v : items) array.push_back(v);
    return array;
}

// Converts without guessing: the text "5" or the number 1.0 is no int, and nothing is returned.
// Types other than string and int take the float branch.
template <class V> std::optional<V> Element(const Json& j) {
    if constexpr (std::is_same_v<V, std::string>) {
        if (j.is_string()) return j.get<std::string>();
    } else if constexpr (std::is_same_v<V, int>) {
        if (j.is_number_integer()) {
            // The parser stores non-negative integers as unsigned, and is_number_integer is true
            // for both kinds. Each is compared in its own 64-bit type before narrowing, so
            // 2147483648 is refused instead of wrapping to a negative int.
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
        // Whole numbers such as 3 are accepted as floats. Large ones are rounded: 16777217 becomes
        // 16777216.
        if (j.is_number_unsigned()) return static_cast<float>(j.get<std::uint64_t>());
        if (j.is_number_integer()) return static_cast<float>(j.get<std::int64_t>());
    }
    return std::nullopt;
}

// The array under the first of the field names that the object has.
const Json* FindArray(const Json& root, std::initializer_list<const char*> fields, std::string& error) {
    for (const char* field : fields) {
        auto it = root.find(field);
        if (it == root.end()) continue;
        // The pointer leads into root, so the caller must keep root alive while using it. A field
        // that is present but not an array ends the search, even if a later name would fit.
        if (it->is_array()) return &*it;
        error = std::string("field \"") + field + "\" is not an array";
        return nullptr;
    }
    error = std::string("field \"") + *fields.begin() + "\" is missing";
    return nullptr;
}

template <class V> std::optional<std::vector<V>> ReadArray(const Json& array, const char* field, std::string& error) {
    std::vector<V> out;
    out.reserve(array.size());
    for (const auto& element : array) {
        std::optional<V> v = Element<V>(element);
        if (!v) {
            // Each earlier element added one entry, so out.size() is the index of the bad one: [1,
            // 2, "x"] read as int reports element 2.
            error = std::string("element ") + std::to_string(out.size()) + " of \"" + field + "\" has the wrong type or is out of range";
            return std::nullopt;
        }
        out.push_back(std::move(*v));
    }
    return out;
}

std::optional<Json> ParseObject(std::string_view text, std::string& error) {
    Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    // Without this check, a top-level array such as [1,2] would be reported as a missing field.
    if (!root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    return root;
}

// Pairs up to the first fault; error stays empty when there was none.
template <class V> std::map<std::string, V> ReadPairsOf(std::string_view text, std::string& error) {
    std::map<std::string, V> out;
    std::optional<Json> root = ParseObject(text, error);
    if (!root) return out;
    const Json* keys = FindArray(*root, {"key", "keys"}, error);
    if (keys == nullptr) return out;
    const Json* values = FindArray(*root, {"value", "values"}, error);
    if (values == nullptr) return out;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const Json& key = (*keys)[i];
        if (!key.is_string()) {
            error = "key " + std::to_string(i) + " is not a string";
            return out;
        }
        // Checked per key, so that three keys with two values still yield the first two pairs
        // along with the error.
        if (i >= values->size()) {
            error = "key \"" + key.get<std::string>() + "\" has no value";
            return out;
        }
        std::optional<V> value = Element<V>((*values)[i]);
        if (!value) {
            error = "the value of key \"" + key.get<std::string>() + "\" has the wrong type or is out of range";
            return out;
        }
        // emplace doesn't overwrite, so the first value of a repeated key stays in the result.
        if (!out.emplace(key.get<std::string>(), std::move(*value)).second) {
            error = "key \"" + key.get<std::string>() + "\" appears twice";
            return out;
        }
    }
    // Here every pair has been read and is returned, yet the error makes Parse refuse the text.
    if (values->size() > keys->size()) error = "there are more values than keys";
    return out;
}

template <class T> std::optional<T> Parse(std::string_view text, std::string& error) {
    if constexpr (IsMap<T>::value) {
        T out = ReadPairsOf<typename T::mapped_type>(text, error);
        // The map may be partial, so an empty error is the only sign of success; error must
        // therefore be empty on entry.
        if (!error.empty()) return std::nullopt;
        return out;
    } else {
        std::optional<Json> root = ParseObject(text, error);
        if (!root) return std::nullopt;
        const Json* items = FindArray(*root, {"savedList", "items"}, error);
        if (items == nullptr) return std::nullopt;
        return ReadArray<typename T::value_type>(*items, "savedList", error);
    }
}

// Both arrays are filled in one pass, which keeps key i beside value i: a=1, b=2 gives
// {"key":["a","b"],"value":[1,2]}.
template <class V> std::string MapToJson(const std::map<std::string, V>& d) {
    Json keys = Json::array();
    Json values = Json::array();
    for (const auto& [k, v] : d) {
        keys.push_back(k);
        values.push_back(v);
    }
    Json root = Json::object();
    root["key"] = std::move(keys);
    root["value"] = std::move(values);
    return Dump(root);
}

template <class V> std::string ListToJson(const std::vector<V>& items) {
    Json root = Json::object();
    root["savedList"] = ToArray(items);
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
    // Written only on failure; after a success the caller's string keeps its old content.
    if (!result && error) *error = reason;
    return result;
}

template <class V> std::map<std::string, V> JsonUtility::ReadPairs(std::string_view json, std::string* error) {
    std::string reason;
    std::map<std::string, V> pairs;
    try {
        pairs = ReadPairsOf<V>(json, reason);
    } catch (const std::exception& e) {  // the parser does not throw in this mode; this is a last guard
        reason = e.what();
    }
    // Unlike in FromJson, this is also written on success, as an empty string, because the
    // returned map alone can't show whether reading stopped early.
    if (error) *error = reason;
    return pairs;
}

// The template bodies are in this source file, so a type used elsewhere needs its instantiation
// here or linking fails.
template std::map<std::string, std::string> JsonUtility::ReadPairs(std::string_view, std::string*);
template std::map<std::string, int> JsonUtility::ReadPairs(std::string_view, std::string*);
template std::map<std::string, float> JsonUtility::ReadPairs(std::string_view, std::string*);

template std::optional<std::vector<std::string>> JsonUtility::FromJson(std::string_view, std::string*);
template std::optional<std::vector<int>> JsonUtility::FromJson(std::string_view, std::string*);
template std::optional<std::vector<float>> JsonUtility::FromJson(std::string_view, std::string*);
template std::optional<std::map<std::string, std::string>> JsonUtility::FromJson(std::string_view, std::string*);
template std::optional<std::map<std::string, int>> JsonUtility::FromJson(std::string_view, std::string*);
template std::optional<std::map<std::string, float>> JsonUtility::FromJson(std::string_view, std::string*);

}  // namespace engine
