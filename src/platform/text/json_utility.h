#pragma once
// The engine's JSON utility for simple records: lists in the wrapper form
// {"items":[...]} and dictionaries as {"keys":[...],"values":[...]}.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonUtility {
public:
    static std::string ToJson(const std::vector<std::string>& items);         // {"items":["a","b"]}
    static std::string ToJson(const std::vector<int>& items);                 // {"items":[1,2]}
    static std::string ToJson(const std::vector<float>& items);               // {"items":[0.5,2.0]} (shortest text that reads back the same float; NaN/inf write null)
    static std::string ToJson(const std::map<std::string, std::string>& d);   // {"keys":["a"],"values":["x"]}
    static std::string ToJson(const std::map<std::string, int>& d);           // {"keys":["a"],"values":[1]}
    static std::string ToJson(const std::map<std::string, float>& d);         // {"keys":["a"],"values":[0.5]}

    // T is one of the six types above. Nothing when the text is not JSON, lacks the
    // wrapper field(s), has an element of the wrong type, an int out of range, keys and
    // values of different lengths or a repeated key; error (if given) then gets a one-line reason.
    template <class T> static std::optional<T> FromJson(std::string_view json, std::string* error = nullptr);
};

}  // namespace engine
