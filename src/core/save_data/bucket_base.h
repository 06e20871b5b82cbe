#pragma once
// One bucket of the save store: a table of values in memory, stored between runs
// as one text entry of the engine's stored settings under the bucket's storage key.
//
// Stored text: the JSON object {"version":..., "compressed":true, "data":...}
// whose "data" is Base64 of the gzip stream of the table's JSON text. A text
// without "compressed" (or with false) is the table itself.
//
// A stored text that does not read cleanly (text after the object, cut short,
// damaged Base64 or gzip) gives the bucket every value that could still be
// read, and the text itself is kept under the storage key + "_damaged" just
// before the bucket is next written (one copy, replaced only by the copy of a
// later damaged load).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/json/json_value.h"

namespace TBCore::SaveData {

class BucketBase;

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
// Registered key (or storage key) -> bucket.
using KeyBucketDict = std::unordered_map<std::string, BucketBase*, KeyHash, std::equal_to<>>;

class BucketBase {
public:
    static constexpr std::string_view KEY_VERSION = "version";
    static constexpr std::string_view KEY_DATA = "data";
    static constexpr std::string_view KEY_COMPRESSED = "compressed";
    static constexpr std::string_view DAMAGED_SUFFIX = "_damaged";

    virtual ~BucketBase() = default;
    BucketBase(const BucketBase&) = delete;
    BucketBase& operator=(const BucketBase&) = delete;

    // Registers this bucket's keys, each mapped to this bucket (base: none).
    virtual void AddKeys(KeyBucketDict& keyBucketDict);
    virtual void RemoveAnyOldKeys() {}
    virtual void TransferAnyKeysToAnotherBucket() {}
    virtual std::string_view GetBucketKey() const = 0;  // storage key
    virtual void ProcessDataFromDisk() {}               // after loading

    const Utils::JsonTable& GetData() const { return m_data; }
    // Stores the value under the full key; the bucket is marked changed only
    // when the key was missing or held a different value.
    void SetValue(std::string_view key, Utils::JsonValue value);
    const Utils::JsonValue* FindValue(std::string_view key) const { return m_data.Find(key); }
    // The stored value, or defaultValue when the key is missing; found tells which.
    Utils::JsonValue GetValue(std::string_view key, const Utils::JsonValue& defaultValue, bool* found = nullptr) const;
    bool DeleteKey(std::string_view key);  // true (and marked changed) when the key was there
    void DeleteAll();                      // empties the table and marks it changed
    bool NeedsSaveToDisk() const { return m_needsSaveToDisk; }

    // Writes the stored text when the bucket changed since it was loaded or last
    // written (a damaged stored text is first set aside). Returns false (the
    // bucket stays marked) when the text cannot be built.
    bool SaveToDisk();
    // Replaces the table by the stored one. A missing or empty entry leaves the
    // table empty; a damaged one gives what could be read, with one error line.
    void LoadFromDisk();
    // The stored-settings key that keeps a damaged stored text.
    std::string DamagedKey() const;
    bool HasDamagedTextToKeep() const { return m_damagedText.has_value(); }

    // The wrapper table that SaveToDisk stores; nothing when encoding fails.
    std::optional<Utils::JsonTable> BuildCompressedData() const;
    // The bucket table held by a stored wrapper: as much of it as could be read.
    // error (if given) is set when the wrapper's data did not read cleanly.
    static Utils::JsonTable BuildDecompressedData(Utils::JsonTable wrapper, std::string* error = nullptr);

protected:
    BucketBase() = default;
    // Helper for AddKeys.
    void AddKey(KeyBucketDict& keyBucketDict, std::string_view key) { keyBucketDict.emplace(std::string(key), this); }

    Utils::JsonTable m_data;
    bool m_needsSaveToDisk = false;

private:
    static Utils::JsonTable ReadStoredText(const std::string& stored, std::string& reason);
    static std::optional<std::string> CutShortData(std::string_view stored);

    std::optional<std::string> m_damagedText;  // stored text that did not read cleanly, until it is set aside
};

}  // namespace TBCore::SaveData
