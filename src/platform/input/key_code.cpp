/*
 * Converts key codes to names and names back to key codes. Letters, digits and function keys are
 * worked out by arithmetic on runs of consecutive enum values; the remaining keys share one table,
 * searched in either direction. A name produced for a real key reads back as that same key, while
 * "None" is refused.
 */
#include "platform/input/key_code.h"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace engine {
namespace {

// The count is part of the type: raising it without adding an entry would leave a null name, which
// the lookup by name must not compare against.
constexpr std::array<std::pair<KeyCode, const char*>, 16> kNamed = {{
    {KeyCode::Backspace, "Backspace"}, {KeyCode::Tab, "Tab"}, {KeyCode::Return, "Return"},
    {KeyCode::Escape, "Escape"}, {KeyCode::Space, "Space"}, {KeyCode::Delete, "Delete"},
    {KeyCode::UpArrow, "UpArrow"}, {KeyCode::DownArrow, "DownArrow"}, {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::LeftArrow, "LeftArrow"}, {KeyCode::LeftShift, "LeftShift"}, {KeyCode::RightShift, "RightShift"},
    {KeyCode::LeftControl, "LeftControl"}, {KeyCode::RightControl, "RightControl"},
    {KeyCode::LeftAlt, "LeftAlt"}, {KeyCode::RightAlt, "RightAlt"},
}};

}  // namespace

std::string KeyCodeName(KeyCode key) {
    int k = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, static_cast<char>('A' + (k - 'a')));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return fmt::format("Alpha{}", k - '0');
    // F5 lies 4 past F1, so 4 + 1 gives "F5".
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return fmt::format("F{}", k - static_cast<int>(KeyCode::F1) + 1);
    for (const auto& [code, name] : kNamed)
        if (code == key) return name;
    return "None";
}

bool KeyCodeFromName(std::string_view name, KeyCode& out) {
    if (name.size() == 1) {
        char c = name[0];
        // Lower case is accepted for single letters only; "space" finds no key.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') {
            out = static_cast<KeyCode>('a' + (c - 'A'));
            return true;
        }
        if (c >= '0' && c <= '9') {
            out = static_cast<KeyCode>(c);
            return true;
        }
        // One character ends here, so a lone "F" was already taken as the letter.
        return false;
    }
    if (name.size() == 6 && name.substr(0, 5) == "Alpha" && name[5] >= '0' && name[5] <= '9') {
        out = static_cast<KeyCode>(name[5]);
        return true;
    }
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return false;
            // "F12" gives 1, then 1 * 10 + 2 = 12; "F13" fails the range test below.
            n = n * 10 + (c - '0');
        }
        if (n < 1 || n > 12) return false;
        out = static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
        return true;
    }
    for (const auto& [code, text] : kNamed)
        if (name == text) {
            out = code;
            return true;
        }
    return false;
}

}  // namespace engine
