#pragma once
// NullSettingsStore: the store of settings kept in memory only (nothing opened, or no database
// could be used). Holds nothing and keeps nothing.
#include "platform/storage/settings_store.h"

namespace engine {

class NullSettingsStore : public SettingsStore {
public:
    SettingsMap Load() override { return {}; }
    bool Write(const SettingsChanges&, std::string&) override { return true; }
    std::string path() const override { return ""; }
};

}  // namespace engine
