#pragma once
// PlayerPrefsExtension: 64-bit integers (as decimal text) and booleans (as the integer 1 or 0) in the
// engine's stored settings.
#include <cstdint>
#include <optional>
#include <string_view>

namespace TBGameplay {

class PlayerPrefsExtension {
public:
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0);  // missing or empty: defaultValue; not a number: 0
    static void SetLong(std::string_view key, std::int64_t value);                     // plain decimal text, '-' when negative
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue = false);              // true only for a stored 1

    static std::optional<std::int64_t> ParseLong(std::string_view text);  // decimal, surrounding white space and one sign allowed
};

}  // namespace TBGameplay
