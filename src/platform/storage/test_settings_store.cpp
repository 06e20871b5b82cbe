/*
 * Applies an accepted save to an in-memory map, then records it; a refused save changes neither.
 */
#include "platform/storage/test_settings_store.h"

namespace engine {

bool TestSettingsStore::Write(const SettingsChanges& changes, std::string& error) {
    if (failWrites) {
        error = "the test store refuses writes";
        return false;
    }
    // Rows are cleared first so that keys set after a DeleteAll survive the same save.
    if (changes.deleteAll) stored.clear();
    for (const auto& [key, value] : changes.keys) {
        if (value) stored.insert_or_assign(key, *value);
        else if (auto it = stored.find(key); it != stored.end()) stored.erase(it);
    }
    writes.push_back(changes);
    return true;
}

}  // namespace engine
