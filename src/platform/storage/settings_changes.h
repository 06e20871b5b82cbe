#pragma once
// What stored settings hold, and what one save writes.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

using SettingValue = std::variant<int, float, std::string>;        // the three stored types
using SettingsMap = std::map<std::string, SettingValue, std::less<>>;

struct SettingsChanges {
    bool deleteAll = false;  // every row goes first
    std::map<std::string, std::optional<SettingValue>, std::less<>> keys;  // the new value, or nothing: the row goes
    bool empty() const { return !deleteAll && keys.empty(); }
};

}  // namespace engine
