#pragma once
// Decimal text to the nearest 32-bit float, the same on every platform and in every locale (the C
// library's readers follow the locale's decimal point, and some standard libraries have no
// floating-point from_chars).
//   float f; ParseDecimalFloat("1.5e3", f);   // true, f == 1500
// Grammar: [+|-] digits [. digits] [(e|E) [+|-] digits], with a digit on at least one side of the
// '.' (".5" and "5." read). Rounds to nearest, ties to even. A value below half the smallest float
// reads as a zero of its sign; one beyond the largest float fails. On failure `value` is 0.
#include <string_view>

namespace TBCore::Utils {

bool ParseDecimalFloat(std::string_view text, float& value);

}  // namespace TBCore::Utils
