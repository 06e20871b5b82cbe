#include "platform/storage/detail/sqlite_settings_store.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/runtime/log.h"

// The database runs in WAL mode with synchronous=FULL: a committed Save is on
// disk before Save returns, and a process killed at any moment leaves either
// the previous or the new state, never a mix.
//
// Rows: key TEXT PRIMARY KEY, type TEXT ('int' | 'float' | 'string'), value
// (INTEGER, REAL or TEXT; the column has no declared type so SQLite stores the
// bound value as is). A NaN float is stored by SQLite as NULL and read back as NaN.

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "settings.db";
constexpr const char* kCorruptName = "settings.db.corrupt";

const char* TypeName(const SettingValue& v) {
    switch (v.index()) {
        case 0: return "int";
        case 1: return "float";
        default: return "string";
    }
}

// Runs one statement that may return rows; the rows are ignored. Returns the
// SQLite result code (SQLITE_OK on success) and fills error on failure.
int Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc;
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return m_rc == SQLITE_OK && m_stmt; }
    int rc() const { return m_rc; }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc = SQLITE_OK;
};

enum class OpenResult { Ok, Corrupt, Failed };

bool IsCorruptionCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Turns one stored row into a value; nothing when the row is malformed.
std::optional<SettingValue> ReadRow(sqlite3_stmt* stmt) {
    const unsigned char* typeText = sqlite3_column_text(stmt, 1);
    if (!typeText) return std::nullopt;
    std::string_view type(reinterpret_cast<const char*>(typeText), static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
    int valueType = sqlite3_column_type(stmt, 2);
    if (type == "int") {
        if (valueType != SQLITE_INTEGER) return std::nullopt;
        sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return SettingValue(std::in_place_index<0>, static_cast<int>(v));
    }
    if (type == "float") {
        if (valueType == SQLITE_NULL) return SettingValue(std::in_place_index<1>, std::numeric_limits<float>::quiet_NaN());
        if (valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER) return std::nullopt;
        double v = sqlite3_column_double(stmt, 2);
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return std::nullopt;
        return SettingValue(std::in_place_index<1>, static_cast<float>(v));
    }
    if (type == "string") {
        if (valueType != SQLITE_TEXT && valueType != SQLITE_BLOB) return std::nullopt;
        const void* data = valueType == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(stmt, 2)) : sqlite3_column_blob(stmt, 2);
        int size = sqlite3_column_bytes(stmt, 2);
        return SettingValue(std::in_place_index<2>, data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string());
    }
    return std::nullopt;
}

// Opens (or creates) the database at path, checks it and loads its rows.
// On Ok, *out holds the open handle; otherwise it is closed and error says why.
OpenResult OpenDatabase(const std::string& path, sqlite3** out, SettingsMap& values,
                        std::string& error) {
    *out = nullptr;
    values.clear();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return OpenResult::Failed;
    }
    auto fail = [&](int code) {
        sqlite3_close_v2(db);
        values.clear();
        return IsCorruptionCode(code) ? OpenResult::Corrupt : OpenResult::Failed;
    };
    sqlite3_busy_timeout(db, 2000);
    sqlite3_extended_result_codes(db, 1);

    // Everything is checked before the first write, so that a damaged file is
    // moved aside exactly as it was found. The first read of the header fails
    // for a file that is not a database; the integrity check finds damaged pages
    // even when the rows we read happen to live on healthy ones.
    {
        Statement check(db, "PRAGMA quick_check");
        if (!check.ok()) {
            error = sqlite3_errmsg(db);
            return fail(check.rc());
        }
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) {
            error = sqlite3_errmsg(db);
            return fail(rc);
        }
        const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
        if (!verdict || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") {
            error = verdict ? reinterpret_cast<const char*>(verdict) : "integrity check failed";
            return fail(SQLITE_CORRUPT);
        }
    }
    {
        // A table of another shape (SQLITE_ERROR: no such column) is a file we
        // cannot use either: it is handled like a damaged one.
        Statement exists(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'");
        if (!exists.ok()) {
            error = sqlite3_errmsg(db);
            return fail(exists.rc());
        }
        rc = sqlite3_step(exists.get());
        if (rc == SQLITE_ROW) {
            Statement probe(db, "SELECT key, type, value FROM settings");
            if (!probe.ok()) {
                error = sqlite3_errmsg(db);
                return fail((probe.rc() & 0xff) == SQLITE_ERROR ? SQLITE_CORRUPT : probe.rc());
            }
        } else if (rc != SQLITE_DONE) {
            error = sqlite3_errmsg(db);
            return fail(rc);
        }
    }

    if ((rc = Exec(db, "PRAGMA journal_mode=WAL", &error)) != SQLITE_OK) return fail(rc);
    if ((rc = Exec(db, "PRAGMA synchronous=FULL", &error)) != SQLITE_OK) return fail(rc);
    if ((rc = Exec(db, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)", &error)) != SQLITE_OK)
        return fail(rc);

    Statement select(db, "SELECT key, type, value FROM settings");
    if (!select.ok()) {
        error = sqlite3_errmsg(db);
        return fail(select.rc());
    }
    int malformed = 0;
    std::string firstMalformed;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(select.get(), 0);
        std::string key = keyText ? std::string(reinterpret_cast<const char*>(keyText), static_cast<size_t>(sqlite3_column_bytes(select.get(), 0)))
                                  : std::string();
        std::optional<SettingValue> value = keyText ? ReadRow(select.get()) : std::nullopt;
        if (!value) {
            if (malformed++ == 0) firstMalformed = key;
            continue;
        }
        values.insert_or_assign(std::move(key), std::move(*value));
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return fail(rc);
    }
    if (malformed > 0) {
        Log::Error("StoredSettings: {} holds {} malformed entr{} (first key '{}'); they were ignored", path, malformed,
                   malformed == 1 ? "y" : "ies", firstMalformed);
    }
    *out = db;
    return OpenResult::Ok;
}

// Moves the database and its side files to settings.db.corrupt*, keeping the
// pair "main file + write-ahead log" together so the damaged state can be studied.
bool MoveAside(const fs::path& folder, std::string& error) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::path from = folder / (std::string(kFileName) + suffix);
        fs::path to = folder / (std::string(kCorruptName) + suffix);
        std::error_code ec;
        if (!fs::exists(from, ec)) {
            fs::remove(to, ec);  // a side file of an older corrupt copy does not belong to this one
            continue;
        }
        fs::rename(from, to, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
    }
    return true;
}

bool BindValue(sqlite3_stmt* stmt, const SettingValue& value) {
    int rc = SQLITE_OK;
    switch (value.index()) {
        case 0: rc = sqlite3_bind_int64(stmt, 3, std::get<0>(value)); break;
        case 1: rc = sqlite3_bind_double(stmt, 3, static_cast<double>(std::get<1>(value))); break;
        default: {
            const std::string& text = std::get<2>(value);
            rc = sqlite3_bind_text64(stmt, 3, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
    }
    return rc == SQLITE_OK;
}

// Writes the pending changes in one transaction. Returns false (and error) on failure.

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& dataFolder) {
    fs::path folder(dataFolder.empty() ? "." : dataFolder);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("StoredSettings: cannot create the data folder {} ({}); settings are kept in memory only", folder.string(),
                   ec.message());
        return nullptr;
    }
    std::string path = (folder / kFileName).string();
    std::string error;
    sqlite3* db = nullptr;
    SettingsMap rows;
    OpenResult result = OpenDatabase(path, &db, rows, error);
    if (result == OpenResult::Corrupt) {
        std::string moveError;
        if (!MoveAside(folder, moveError)) {
            Log::Error("StoredSettings: {} is unreadable ({}) and could not be moved aside ({}); settings are kept in memory only",
                       path, error, moveError);
            return nullptr;
        }
        std::string freshError;
        result = OpenDatabase(path, &db, rows, freshError);
        if (result != OpenResult::Ok) {
            Log::Error("StoredSettings: {} was unreadable ({}), moved to {}, and a new one cannot be created ({}); settings are kept in memory only",
                       path, error, kCorruptName, freshError);
            return nullptr;
        }
        Log::Error("StoredSettings: {} was unreadable ({}); moved it to {} and started with empty settings", path, error,
                   kCorruptName);
    } else if (result == OpenResult::Failed) {
        Log::Error("StoredSettings: cannot open {} ({}); settings are kept in memory only", path, error);
        return nullptr;
    }
    return std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(db, std::move(path), std::move(rows)));
}

SqliteSettingsStore::SqliteSettingsStore(sqlite3* db, std::string path, SettingsMap rows)
    : m_db(db), m_path(std::move(path)), m_rows(std::move(rows)) {}

SqliteSettingsStore::~SqliteSettingsStore() { sqlite3_close_v2(m_db); }

SettingsMap SqliteSettingsStore::Load() { return std::move(m_rows); }

// The changes in one IMMEDIATE transaction; on any failure it is rolled back.
bool SqliteSettingsStore::Write(const SettingsChanges& changes, std::string& error) {
    sqlite3* db = m_db;
    if (Exec(db, "BEGIN IMMEDIATE", &error) != SQLITE_OK) return false;
    auto rollback = [&] {
        if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK", nullptr);
        return false;
    };
    if (changes.deleteAll && Exec(db, "DELETE FROM settings", &error) != SQLITE_OK) return rollback();
    if (!changes.keys.empty()) {
        Statement upsert(db, "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)");
        Statement remove(db, "DELETE FROM settings WHERE key = ?1");
        if (!upsert.ok() || !remove.ok()) {
            error = sqlite3_errmsg(db);
            return rollback();
        }
        for (const auto& [key, change] : changes.keys) {
            sqlite3_stmt* stmt = change ? upsert.get() : remove.get();
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            bool bound = sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
            if (change) {
                bound = bound && sqlite3_bind_text(stmt, 2, TypeName(*change), -1, SQLITE_STATIC) == SQLITE_OK;
                bound = bound && BindValue(stmt, *change);
            }
            if (!bound || sqlite3_step(stmt) != SQLITE_DONE) {
                error = sqlite3_errmsg(db);
                return rollback();
            }
        }
    }
    if (Exec(db, "COMMIT", &error) != SQLITE_OK) return rollback();
    return true;
}

}  // namespace engine
