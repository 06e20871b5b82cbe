#pragma once
// SqliteSettingsStore: stored settings in "settings.db" (SQLite) of the data folder, one row per
// key. Each save is one transaction; a damaged file is moved aside to "settings.db.corrupt" and a
// new one started.
#include <memory>
#include <string>

#include "platform/storage/settings_store.h"

struct sqlite3;

namespace engine {

class SqliteSettingsStore : public SettingsStore {
public:
    static std::unique_ptr<SqliteSettingsStore> Open(const std::string& dataFolder);  // null (after one error line) when no database can be used
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    SettingsMap Load() override;  // the rows read at open; malformed ones were skipped with one error line
    bool Write(const SettingsChanges& changes, std::string& error) override;
    std::string path() const override { return m_path; }

private:
    SqliteSettingsStore(sqlite3* db, std::string path, SettingsMap rows);
    sqlite3* m_db;
    std::string m_path;
    SettingsMap m_rows;
};

}  // namespace engine
