#pragma once
// Base64 text encoding (RFC 4648, standard alphabet, '=' padding).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);                       // bytes -> text
    static std::string Encode(const std::vector<unsigned char>& bytes);      // bytes -> text
    static std::optional<std::string> Decode(std::string_view text);        // text -> bytes, nothing when malformed
};

}  // namespace engine
