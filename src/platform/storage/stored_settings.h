#pragma once
// StoredSettings: int, float and text values by key. Memory is the truth; Save() hands the changes
// since the last save to the open store (settings.db of the data folder, see settings_store.h).
// Without an open store the values live in memory only.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore;

class StoredSettings {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);                           // a value of another type reads as the default
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);                  // a value of another type reads as the default
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");  // a value of another type reads as the default
    static void SetInt(std::string_view key, int value);                                    // replaces a value of any type
    static void SetFloat(std::string_view key, float value);                                // replaces a value of any type
    static void SetString(std::string_view key, std::string_view value);                    // replaces a value of any type
    static bool HasKey(std::string_view key);                                               // a value of any type
    static void DeleteKey(std::string_view key);                                            // gone from memory; from the store at the next save
    static void DeleteAll();                                                                // every key, likewise
    static void Save();                                                                     // writes the changes since the last save in one transaction

    static void Open(const std::string& dataFolder);         // loads settings.db of that folder (creates it when missing)
    static void Open(std::unique_ptr<SettingsStore> store);  // another store (tests); null: memory only
    static void Close();                                     // saves, then forgets everything in memory
    static bool IsOpen();                                    // a store keeps what is saved
    static bool HasUnsavedChanges();                         // Save would write something
    static std::string DatabasePath();                       // where the open store keeps them; empty when none is open
};

}  // namespace engine
