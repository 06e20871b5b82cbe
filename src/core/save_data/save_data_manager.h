#pragma once
// The save store: all values kept between runs, by registered key (plus an
// optional sub key, appended directly to form the key inside the bucket).
// Buckets are loaded once by Initialise and written back only by Save /
// SaveToDisk (application pause, quit, explicit save), and only when changed.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "core/json/json_value.h"
#include "core/save_data/bucket_base.h"
#include "platform/text/json_utility.h"

namespace TBCore::SaveData {

class SaveDataManager {
public:
    // Lets the game add its own buckets after the store's four.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) = 0;
    };

    SaveDataManager();
    virtual ~SaveDataManager();
    SaveDataManager(const SaveDataManager&) = delete;
    SaveDataManager& operator=(const SaveDataManager&) = delete;

    // Creates the buckets (the store's, then the delegate's), registers their
    // keys and loads them. A key registered by two buckets is a programming
    // error: it is logged and std::logic_error is thrown.
    void Initialise(IDelegate* del);

    // Typed reads. An unregistered key gives the default. When the bucket lacks
    // the key (or holds null under it), int, float and text reads (and so bool
    // reads) return an entry of the engine's stored settings under the registered
    // key itself, if one exists. A value of another kind gives the default and one
    // error line per key.
    int GetInt(std::string_view key, std::string_view subKey, int defaultValue = 0) const;        // a 32-bit integer
    bool GetBool(std::string_view key, std::string_view subKey, bool defaultValue = false) const;  // GetInt == 1
    float GetFloat(std::string_view key, std::string_view subKey, float defaultValue = 0) const;   // any number
    std::int64_t GetLong(std::string_view key, std::string_view subKey, std::int64_t defaultValue = 0) const;  // decimal text
    std::string GetString(std::string_view key, std::string_view subKey, std::string_view defaultValue = "") const;

    // Typed writes: memory only until the next save.
    void SetInt(std::string_view key, std::string_view subKey, int value);
    void SetBool(std::string_view key, std::string_view subKey, bool value);  // stored as 1 or 0
    void SetFloat(std::string_view key, std::string_view subKey, float value);
    void SetLong(std::string_view key, std::string_view subKey, std::int64_t value);  // stored as decimal text
    void SetString(std::string_view key, std::string_view subKey, std::string_view value);
    // The common write; a key that no bucket registered is reported and not stored.
    void SetValue(std::string_view key, std::string_view subKey, Utils::JsonValue value);

    // Lists and dictionaries, stored as text made by the engine's JSON utility
    // (T and V: std::string, int or float). A list text that does not read gives
    // an empty list; a dictionary gives the pairs read before the fault.
    template <class T> std::vector<T> GetList(std::string_view key, std::string_view subKey) const;
    template <class T> void SetList(std::string_view key, std::string_view subKey, const std::vector<T>& list);
    template <class K, class V> std::map<K, V> GetDictionary(std::string_view key, std::string_view subKey) const;
    template <class K, class V> void SetDictionary(std::string_view key, std::string_view subKey, const std::map<K, V>& dictionary);

    void DeleteKey(std::string_view key, std::string_view subKey);
    // Empties every bucket, deletes their stored entries and marks them changed.
    void DeleteAll();

    void Save();        // writes changed buckets, then flushes the stored settings
    bool SaveToDisk();  // writes changed buckets only; false when one could not be written

    void DoOnApplicationPause(bool pause);  // going to the background saves
    void DoOnApplicationQuit();             // saves

    BucketBase* GetBucketForKey(std::string_view key) const;
    // Appends the bucket unless one with its storage key exists; with
    // allowReplaceBucket the old one (written first if changed) gives way.
    // After Initialise the new bucket's keys are registered and it is loaded.
    bool AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplaceBucket = false);
    const std::vector<std::unique_ptr<BucketBase>>& GetBuckets() const { return m_buckets; }

    // The key inside a bucket: the registered key followed directly by the sub key.
    static std::string FullKey(std::string_view key, std::string_view subKey);

protected:
    virtual void CreateBuckets();

    int GetIntInternal(std::string_view key, std::string_view subKey, int defaultValue) const;
    bool GetBoolInternal(std::string_view key, std::string_view subKey, bool defaultValue) const;
    float GetFloatInternal(std::string_view key, std::string_view subKey, float defaultValue) const;
    std::int64_t GetLongInternal(std::string_view key, std::string_view subKey, std::int64_t defaultValue) const;
    std::string GetStringInternal(std::string_view key, std::string_view subKey, std::string_view defaultValue) const;
    void SetIntInternal(std::string_view key, std::string_view subKey, int value);
    void SetBoolInternal(std::string_view key, std::string_view subKey, bool value);
    void SetFloatInternal(std::string_view key, std::string_view subKey, float value);
    void SetLongInternal(std::string_view key, std::string_view subKey, std::int64_t value);
    void SetStringInternal(std::string_view key, std::string_view subKey, std::string_view value);

private:
    // The stored value of key + subKey, or null (bucket is null when the key is unregistered).
    const Utils::JsonValue* Lookup(std::string_view key, std::string_view subKey, const BucketBase*& bucket,
                                   std::string& fullKey) const;
    // One error line per bucket key whose value cannot be read as asked.
    void ReportUnreadable(const BucketBase& bucket, const std::string& fullKey, std::string_view problem) const;
    KeyBucketDict CollectKeys(BucketBase& bucket, const BucketBase* giveWay) const;
    void RegisterKeys(BucketBase& bucket);

    IDelegate* m_delegate = nullptr;
    KeyBucketDict m_keyBucketDict;      // registered key -> bucket
    KeyBucketDict m_storageKeyBucketDict;  // storage key -> bucket
    std::vector<std::unique_ptr<BucketBase>> m_buckets;  // creation order = loading and writing order
    bool m_initialised = false;
    mutable std::unordered_set<std::string> m_reportedKeys;
};

// ---------------------------------------------------------------- templates

template <class T> std::vector<T> SaveDataManager::GetList(std::string_view key, std::string_view subKey) const {
    static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, int> || std::is_same_v<T, float>,
                  "stored lists hold std::string, int or float");
    const std::string text = GetStringInternal(key, subKey, "");
    if (text.empty()) return {};
    std::string error;
    if (auto list = engine::JsonUtility::FromJson<std::vector<T>>(text, &error)) return std::move(*list);
    const BucketBase* bucket = GetBucketForKey(key);
    if (bucket != nullptr) ReportUnreadable(*bucket, FullKey(key, subKey), "list text does not read (" + error + ")");
    return {};
}

template <class T> void SaveDataManager::SetList(std::string_view key, std::string_view subKey, const std::vector<T>& list) {
    SetStringInternal(key, subKey, engine::JsonUtility::ToJson(list));
}

template <class K, class V>
std::map<K, V> SaveDataManager::GetDictionary(std::string_view key, std::string_view subKey) const {
    static_assert(std::is_same_v<K, std::string>, "stored dictionaries have std::string keys");
    static_assert(std::is_same_v<V, std::string> || std::is_same_v<V, int> || std::is_same_v<V, float>,
                  "stored dictionaries hold std::string, int or float values");
    const std::string text = GetStringInternal(key, subKey, "");
    if (text.empty()) return {};
    // Pair by pair: a fault part-way gives the pairs read before it.
    std::string error;
    std::map<K, V> dictionary = engine::JsonUtility::ReadPairs<V>(text, &error);
    if (!error.empty()) {
        const BucketBase* bucket = GetBucketForKey(key);
        if (bucket != nullptr) {
            ReportUnreadable(*bucket, FullKey(key, subKey),
                             "dictionary text does not read past " + std::to_string(dictionary.size()) + " pair(s) (" + error + ")");
        }
    }
    return dictionary;
}

template <class K, class V>
void SaveDataManager::SetDictionary(std::string_view key, std::string_view subKey, const std::map<K, V>& dictionary) {
    SetStringInternal(key, subKey, engine::JsonUtility::ToJson(dictionary));
}

}  // namespace TBCore::SaveData
