#include "platform/storage/stored_settings.h"

#include <memory>
#include <mutex>

#include "platform/runtime/log.h"
#include "platform/storage/detail/null_settings_store.h"
#include "platform/storage/detail/sqlite_settings_store.h"

// Memory is the truth: reads and writes only touch the in-memory map. While a
// store is open, every write is also recorded as a pending change (the new
// value, or a deletion, per key; plus one "delete everything" flag). Save()
// hands exactly those changes to the store and forgets them once it wrote
// them; on failure they stay pending for the next Save.

namespace engine {
namespace {

struct Settings {
    std::mutex mutex;
    SettingsMap values;
    SettingsChanges pending;
    std::unique_ptr<SettingsStore> store = std::make_unique<NullSettingsStore>();
    bool open = false;  // the store keeps what is saved
};

Settings& The() {
    static Settings settings;
    return settings;
}

void SaveLocked(Settings& s) {
    if (!s.open || s.pending.empty()) return;
    std::string error;
    if (!s.store->Write(s.pending, error)) {
        Log::Error("StoredSettings: saving {} failed ({}); the changes stay in memory for the next save", s.store->path(), error);
        return;
    }
    s.pending = {};
}

void CloseLocked(Settings& s) {
    SaveLocked(s);
    s.store = std::make_unique<NullSettingsStore>();
    s.open = false;
    s.values.clear();
    s.pending = {};
}

void OpenLocked(Settings& s, std::unique_ptr<SettingsStore> store) {
    CloseLocked(s);
    if (!store) return;  // reported by the store that could not open: memory only
    s.values = store->Load();
    s.store = std::move(store);
    s.open = true;
}

void Put(std::string_view key, SettingValue value) {
    Settings& s = The();
    std::lock_guard lock(s.mutex);
    if (s.open) s.pending.keys.insert_or_assign(std::string(key), value);
    s.values.insert_or_assign(std::string(key), std::move(value));
}

template <size_t I, class T>
T Get(std::string_view key, T defaultValue) {
    Settings& s = The();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end() || it->second.index() != I) return defaultValue;
    return std::get<I>(it->second);
}

}  // namespace

int StoredSettings::GetInt(std::string_view key, int defaultValue) { return Get<0>(key, defaultValue); }
float StoredSettings::GetFloat(std::string_view key, float defaultValue) { return Get<1>(key, defaultValue); }
std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<2>(key, std::string(defaultValue));
}

void StoredSettings::SetInt(std::string_view key, int value) { Put(key, SettingValue(std::in_place_index<0>, value)); }
void StoredSettings::SetFloat(std::string_view key, float value) { Put(key, SettingValue(std::in_place_index<1>, value)); }
void StoredSettings::SetString(std::string_view key, std::string_view value) {
    Put(key, SettingValue(std::in_place_index<2>, std::string(value)));
}

bool StoredSettings::HasKey(std::string_view key) {
    Settings& s = The();
    std::lock_guard lock(s.mutex);
    return s.values.find(key) != s.values.end();
}

void StoredSettings::DeleteKey(std::string_view key) {
    Settings& s = The();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it != s.values.end()) s.values.erase(it);
    // Recorded even for a key memory does not hold: the file may keep a row
    // for it that was ignored as malformed.
    if (s.open) s.pending.keys.insert_or_assign(std::string(key), std::nullopt);
}

void StoredSettings::DeleteAll() {
    Settings& s = The();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    if (s.open) {
        s.pending.keys.clear();
        s.pending.deleteAll = true;
    }
}

void StoredSettings::Save() {
    Settings& s = The();
    std::lock_guard lock(s.mutex);
    SaveLocked(s);
}

void StoredSettings::Open(const std::string& dataFolder) {
    Settings& s = The();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);  // the old database is saved and closed before the new one opens
    OpenLocked(s, SqliteSettingsStore::Open(dataFolder));
}

void StoredSettings::Open(std::unique_ptr<SettingsStore> store) {
    Settings& s = The();
    std::lock_guard lock(s.mutex);
    OpenLocked(s, std::move(store));
}

void StoredSettings::Close() {
    Settings& s = The();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
}

bool StoredSettings::IsOpen() {
    Settings& s = The();
    std::lock_guard lock(s.mutex);
    return s.open;
}

bool StoredSettings::HasUnsavedChanges() {
    Settings& s = The();
    std::lock_guard lock(s.mutex);
    return s.open && !s.pending.empty();
}

std::string StoredSettings::DatabasePath() {
    Settings& s = The();
    std::lock_guard lock(s.mutex);
    return s.open ? s.store->path() : std::string();
}

}  // namespace engine
