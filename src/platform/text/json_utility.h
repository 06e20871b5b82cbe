#pragma once
// The engine's JSON utility for simple records: lists in the wrapper form
// {"savedList":[...]} and dictionaries as two parallel lists {"key":[...],"value":[...]}.
// Reading also takes the earlier field names "items" and "keys" / "values".
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonUtility {
public:
    static std::string ToJson(const std::vector<std::string>& items);         // {"savedList":["a","b"]}
    static std::string ToJson(const std::vector<int>& items);                 // {"savedList":[1,2]}
    static std::string ToJson(const std::vector<float>& items);               // {"savedList":[0.5,2.0]} (shortest text that reads back the same float; NaN/inf write null)
    static std::string ToJson(const std::map<std::string, std::string>& d);   // {"key":["a"],"value":["x"]}
    static std::string ToJson(const std::map<std::string, int>& d);           // {"key":["a"],"value":[1]}
    static std::string ToJson(const std::map<std::string, float>& d);         // {"key":["a"],"value":[0.5]}

    // T is one of the six types above. Nothing when the text is not JSON, lacks the
    // wrapper field(s), has an element of the wrong type, an int out of range, keys and
    // values of different lengths or a repeated key; error (if given) then gets a one-line reason.
    template <class T> static std::optional<T> FromJson(std::string_view json, std::string* error = nullptr);
    // A dictionary read pair by pair (V: std::string, int or float): key i with value i
    // for each index of the key list, up to the first fault (a key without a value, an
    // element of the wrong type, a repeated key). error (if given) gets the fault.
    template <class V> static std::map<std::string, V> ReadPairs(std::string_view json, std::string* error = nullptr);
};

}  // namespace engine
