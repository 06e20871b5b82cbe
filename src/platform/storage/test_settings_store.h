#pragma once
// TestSettingsStore: a settings store in memory that records every save and can be told to fail.
#include <string>
#include <vector>

#include "platform/storage/settings_store.h"

namespace engine {

class TestSettingsStore : public SettingsStore {
public:
    explicit TestSettingsStore(SettingsMap stored = {}) : stored(std::move(stored)) {}

    SettingsMap Load() override { return stored; }
    bool Write(const SettingsChanges& changes, std::string& error) override;  // applies them to `stored` unless failWrites
    std::string path() const override { return "test store"; }

    SettingsMap stored;                   // what a next run would read
    std::vector<SettingsChanges> writes;  // every successful save, in order
    bool failWrites = false;              // saves fail (and change nothing) while set
};

}  // namespace engine
