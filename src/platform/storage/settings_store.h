#pragma once
// SettingsStore: where stored settings are kept between runs. Memory is the truth: the store is
// read once when StoredSettings opens it and then only receives the changes of each save.
// StoredSettings::Open(folder) uses the SQLite database of the data folder; a test may open a
// TestSettingsStore instead.
#include <string>

#include "platform/storage/settings_changes.h"

namespace engine {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual SettingsMap Load() = 0;                                          // what it holds (once, at open)
    virtual bool Write(const SettingsChanges& changes, std::string& error) = 0;  // all or nothing; false: error says why
    virtual std::string path() const = 0;                                    // where it keeps them
};

}  // namespace engine
