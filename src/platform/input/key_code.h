#pragma once
// KeyCode: the keyboard keys the game and its development tools read.
// Letters, digits and the named keys below use their ASCII value; the rest count from 256.
#include <string>
#include <string_view>

namespace engine {

enum class KeyCode {
    None = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, Delete = 127,
    Alpha0 = '0', Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow = 256, DownArrow, RightArrow, LeftArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count  // one past the last key
};

std::string KeyCodeName(KeyCode key);                   // "Space", "A", "Alpha1", "F5"; "None" when unknown
bool KeyCodeFromName(std::string_view name, KeyCode& out);  // false when the name is no key

}  // namespace engine
