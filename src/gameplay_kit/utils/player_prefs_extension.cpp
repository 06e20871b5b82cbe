/*
 * Adds two value types to the engine's settings, which are used here through their string and
 * integer calls. SetLong writes text that GetLong reads back through ParseLong, which checks sign,
 * digits and range itself and returns no value for bad input.
 */
#include "gameplay_kit/utils/player_prefs_extension.h"

#include <limits>
#include <string>

#include "platform/storage/stored_settings.h"

namespace TBGameplay {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::optional<std::int64_t> PlayerPrefsExtension::ParseLong(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // White space alone or a lone sign holds no digits and is refused.
    if (text.empty()) return std::nullopt;
    // Gathered as a magnitude below 2^63 + 1, so the most negative value fits and anything larger is refused.
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    std::uint64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so the product cannot wrap. For a positive number at
        // magnitude 922337203685477580, a digit 7 gives (limit - 7) / 10 = 922337203685477580 and
        // passes, while 8 gives 922337203685477579 and is refused.
        if (magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    // Negating in unsigned arithmetic lets a magnitude of 2^63 become the most negative value
    // without signed overflow.
    if (negative) return static_cast<std::int64_t>(0 - magnitude);
    return static_cast<std::int64_t>(magnitude);
}

std::int64_t PlayerPrefsExtension::GetLong(std::string_view key, std::int64_t defaultValue) {
    std::string text = engine::StoredSettings::GetString(key, "");
    if (text.empty()) return defaultValue;
    return ParseLong(text).value_or(0);
}

void PlayerPrefsExtension::SetLong(std::string_view key, std::int64_t value) { engine::StoredSettings::SetString(key, std::to_string(value)); }

void PlayerPrefsExtension::SetBool(std::string_view key, bool value) { engine::StoredSettings::SetInt(key, value ? 1 : 0); }

bool PlayerPrefsExtension::GetBool(std::string_view key, bool defaultValue) {
    // The default is turned into the integer that stands for it, so a missing key goes through the
    // same comparison as a stored value.
    return engine::StoredSettings::GetInt(key, defaultValue ? 1 : 0) == 1;
}

}  // namespace TBGameplay
