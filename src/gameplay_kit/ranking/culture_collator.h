#pragma once
// CultureCollator: compares display names by the current culture's collation rules (ICU), not by
// bytes. The culture is the process locale (LC_ALL, LC_COLLATE, LANG); the C and POSIX locales,
// which carry no language, use the root collation, the same order on every machine.
#include <string>
#include <string_view>

namespace TBGameplay {

class CultureCollator {
public:
    static int Compare(std::string_view a, std::string_view b);  // -1, 0 or 1 (UTF-8 texts)
    static std::string CultureName();                            // the locale whose rules are in use ("root" for C / POSIX)
    static void UseCulture(std::string_view localeName);         // switch the rules ("" back to the process locale)
};

}  // namespace TBGameplay
