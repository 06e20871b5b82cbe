#pragma once
// One bucket of the save store: a table of values in memory, stored between runs
// as one text entry of the engine's stored settings under the bucket's storage key.
//
// Stored text: the JSON object {"version":..., "compressed":true, "data":...}
// whose "data" is Base64 of the gzip stream of the table's JSON text. A text
// without "compressed" (or with false) is the table itself.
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
    // written. Returns false (the bucket stays marked) when the text cannot be built.
    bool SaveToDisk();
    // Replaces the table by the stored one. A missing or empty entry leaves the
    // table empty; an unreadable one too, with one error line.
    void LoadFromDisk();

    // The wrapper table that SaveToDisk stores; nothing when encoding fails.
    std::optional<Utils::JsonTable> BuildCompressedData() const;
    // The bucket table held by a stored wrapper; nothing (and error says why)
    // when the wrapper's data cannot be read.
    static std::optional<Utils::JsonTable> BuildDecompressedData(Utils::JsonTable wrapper, std::string* error = nullptr);

protected:
    BucketBase() = default;
    // Helper for AddKeys.
    void AddKey(KeyBucketDict& keyBucketDict, std::string_view key) { keyBucketDict.emplace(std::string(key), this); }

    Utils::JsonTable m_data;
    bool m_needsSaveToDisk = false;
};

}  // namespace TBCore::SaveData
