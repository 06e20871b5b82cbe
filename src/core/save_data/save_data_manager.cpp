/*
 * Routes typed reads and writes of saved values to the bucket that registered the key, and drives
 * loading and saving of all buckets. Initialise creates, registers and loads the buckets and has
 * to run before reads and writes reach them. A getter goes through Lookup, converts the value and
 * falls back to a default; a setter goes through SetValue and changes memory only, until
 * SaveToDisk or Save passes over the buckets. m_buckets owns the buckets, while m_keyBucketDict
 * and m_storageKeyBucketDict hold plain pointers to them, so the three must change together.
 */
#include "core/save_data/save_data_manager.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

#include "core/save_data/buckets.h"
#include "platform/runtime/log.h"
#include "platform/storage/stored_settings.h"

namespace TBCore::SaveData {

using Utils::JsonValue;

namespace {

// Decimal text of a 64-bit integer: optional surrounding spaces and one sign.
bool ParseLong(std::string_view text, std::int64_t& value) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but no plus, so a plus is removed first; without the check "+-5"
    // would then pass as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    // The whole text has to be used: "12a" fails on the leftover character and
    // "9223372036854775808" fails as out of range.
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

SaveDataManager::SaveDataManager() = default;
// Nothing is written on destruction; changes not saved by then are lost.
SaveDataManager::~SaveDataManager() = default;

// No separator is added: "upgrade_purchased" and "speed" give "upgrade_purchasedspeed". Pairs that
// join to the same text share one entry, as "ab" + "c" and "a" + "bc" would within one bucket.
std::string SaveDataManager::FullKey(std::string_view key, std::string_view subKey) {
    std::string full;
    full.reserve(key.size() + subKey.size());
    full.append(key);
    full.append(subKey);
    return full;
}

void SaveDataManager::Initialise(IDelegate* del) {
    if (m_initialised) {
        engine::Log::Warning("SaveData: the store is already initialised; the second Initialise is ignored");
        return;
    }
    m_delegate = del;
    m_keyBucketDict.clear();
    m_storageKeyBucketDict.clear();
    m_buckets.clear();

    // Each pass ends before the next begins: all keys are known before the first load, and all
    // tables are loaded before a bucket moves keys to another one. A bucket's old keys go only
    // after its own transfer, which may still need their values.
    CreateBuckets();
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets) RegisterKeys(*bucket);
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets) bucket->LoadFromDisk();
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets) {
        bucket->TransferAnyKeysToAnotherBucket();
        bucket->RemoveAnyOldKeys();
    }
    // Set last, because AddBucket registers and loads at once when it is true; during
    // CreateBuckets that work is left to the passes above. If a duplicate key throws, it stays
    // false and Initialise can be called again, starting from empty lists.
    m_initialised = true;
}

void SaveDataManager::CreateBuckets() {
    AddBucket(std::make_unique<BucketDevice>());
    AddBucket(std::make_unique<BucketUseStats>());
    AddBucket(std::make_unique<BucketAudio>());
    AddBucket(std::make_unique<BucketHaptic>());
    // A null delegate is allowed and leaves just the buckets above. Null pointers in the
    // delegate's list are skipped.
    if (m_delegate != nullptr) {
        std::vector<std::unique_ptr<BucketBase>> bucketsToAdd;
        m_delegate->CreateProjectBuckets(bucketsToAdd);
        for (std::unique_ptr<BucketBase>& bucket : bucketsToAdd) {
            if (bucket) AddBucket(std::move(bucket));
        }
    }
}

// Asks the bucket for its keys on a scratch table first, so that a key another
// bucket already registered is caught whatever the bucket's AddKeys does.
// Keys held by giveWay (a bucket being replaced) do not count.
KeyBucketDict SaveDataManager::CollectKeys(BucketBase& bucket, const BucketBase* giveWay) const {
    KeyBucketDict keys;
    bucket.AddKeys(keys);
    for (const auto& [key, owner] : keys) {
        auto found = m_keyBucketDict.find(key);
        // Three cases are accepted: no owner, the bucket itself, and the one about to be replaced.
        // A replacement for "Audio" can thus claim "MUSIC_ENABLED" again, while another bucket
        // claiming it throws.
        if (found != m_keyBucketDict.end() && found->second != &bucket && found->second != giveWay) {
            engine::Log::Error("SaveData: key \"{}\" is registered by bucket \"{}\" and again by bucket \"{}\"", key,
                               found->second->GetBucketKey(), bucket.GetBucketKey());
            throw std::logic_error("save key registered twice: " + key);
        }
    }
    return keys;
}

void SaveDataManager::RegisterKeys(BucketBase& bucket) {
    for (const auto& [key, owner] : CollectKeys(bucket, nullptr)) m_keyBucketDict[key] = &bucket;
}

bool SaveDataManager::AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplaceBucket) {
    if (!bucket) return false;
    const std::string storageKey(bucket->GetBucketKey());
    auto existing = m_storageKeyBucketDict.find(storageKey);
    BucketBase* old = existing != m_storageKeyBucketDict.end() ? existing->second : nullptr;
    if (old != nullptr && !allowReplaceBucket) {
        engine::Log::Warning("SaveData: a bucket with storage key \"{}\" exists already; the new one is dropped", storageKey);
        return false;
    }
    KeyBucketDict keys;
    if (m_initialised) keys = CollectKeys(*bucket, old);  // throws before anything changed
    if (old != nullptr) {
        if (m_initialised) {
            old->SaveToDisk();  // the new bucket loads what the old one held
            // The pointers to the old bucket leave the key map before the erase below destroys it.
            // Keys that the new bucket does not claim end up with no bucket.
            std::erase_if(m_keyBucketDict, [old](const auto& entry) { return entry.second == old; });
        }
        std::erase_if(m_buckets, [old](const std::unique_ptr<BucketBase>& held) { return held.get() == old; });
        m_storageKeyBucketDict.erase(storageKey);
    }
    // Stays valid after the move: only the unique_ptr changes place, also when the vector grows.
    BucketBase& added = *bucket;
    m_buckets.push_back(std::move(bucket));
    m_storageKeyBucketDict.emplace(storageKey, &added);
    if (m_initialised) {
        for (const auto& [key, owner] : keys) m_keyBucketDict[key] = &added;
        added.LoadFromDisk();
    }
    return true;
}

BucketBase* SaveDataManager::GetBucketForKey(std::string_view key) const {
    auto found = m_keyBucketDict.find(key);
    return found == m_keyBucketDict.end() ? nullptr : found->second;
}

const JsonValue* SaveDataManager::Lookup(std::string_view key, std::string_view subKey, const BucketBase*& bucket,
                                         std::string& fullKey) const {
    // Assigned before the first return, since callers pass an uninitialised pointer and use null
    // to tell an unregistered key from a missing value. The value returned points into the
    // bucket's table.
    bucket = GetBucketForKey(key);
    if (bucket == nullptr) return nullptr;
    fullKey = FullKey(key, subKey);
    const JsonValue* value = bucket->FindValue(fullKey);
    // A stored null (what a non-finite float is written as) is no value.
    return value != nullptr && value->IsAbsent() ? nullptr : value;
}

void SaveDataManager::ReportUnreadable(const BucketBase& bucket, const std::string& fullKey, std::string_view problem) const {
    // Each bucket and full key is logged once, however often it is read. The line break keeps the
    // two parts of the id apart, so that different pairs do not join to the same text.
    std::string id = std::string(bucket.GetBucketKey()) + '\n' + fullKey;
    if (!m_reportedKeys.insert(std::move(id)).second) return;
    engine::Log::Error("SaveData: \"{}\" in bucket \"{}\": {}; the default is used", fullKey, bucket.GetBucketKey(), problem);
}

// ---------------------------------------------------------------- reads

int SaveDataManager::GetInt(std::string_view key, std::string_view subKey, int defaultValue) const {
    return GetIntInternal(key, subKey, defaultValue);
}
bool SaveDataManager::GetBool(std::string_view key, std::string_view subKey, bool defaultValue) const {
    return GetBoolInternal(key, subKey, defaultValue);
}
float SaveDataManager::GetFloat(std::string_view key, std::string_view subKey, float defaultValue) const {
    return GetFloatInternal(key, subKey, defaultValue);
}
std::int64_t SaveDataManager::GetLong(std::string_view key, std::string_view subKey, std::int64_t defaultValue) const {
    return GetLongInternal(key, subKey, defaultValue);
}
std::string SaveDataManager::GetString(std::string_view key, std::string_view subKey, std::string_view defaultValue) const {
    return GetStringInternal(key, subKey, defaultValue);
}

int SaveDataManager::GetIntInternal(std::string_view key, std::string_view subKey, int defaultValue) const {
    const BucketBase* bucket;
    std::string fullKey;
    const JsonValue* value = Lookup(key, subKey, bucket, fullKey);
    // An unregistered key gives the default without a log line, unlike a write, which reports it.
    if (bucket == nullptr) return defaultValue;
    if (value == nullptr) {
        // A value missing from the bucket may still lie in the earlier storage. This asks for the
        // key without its sub key and does not copy the answer into the bucket.
        return engine::StoredSettings::HasKey(key) ? engine::StoredSettings::GetInt(key, defaultValue) : defaultValue;
    }
    if (std::optional<std::int32_t> number = value->AsInt32()) return *number;
    // The reader types -2147483648 as a 64-bit integer (its magnitude is 2^31).
    if (std::optional<std::int64_t> wide = value->AsInt64(); wide && *wide >= INT32_MIN && *wide <= INT32_MAX) {
        return static_cast<int>(*wide);
    }
    ReportUnreadable(*bucket, fullKey, std::string("holds a ") + JsonValue::KindName(value->GetKind()) + ", not a 32-bit integer");
    return defaultValue;
}

bool SaveDataManager::GetBoolInternal(std::string_view key, std::string_view subKey, bool defaultValue) const {
    // The default travels as 1 or 0. Only 1 counts as true, so a stored 5 reads as false.
    return GetIntInternal(key, subKey, defaultValue ? 1 : 0) == 1;
}

float SaveDataManager::GetFloatInternal(std::string_view key, std::string_view subKey, float defaultValue) const {
    const BucketBase* bucket;
    std::string fullKey;
    const JsonValue* value = Lookup(key, subKey, bucket, fullKey);
    if (bucket == nullptr) return defaultValue;
    if (value == nullptr) {
        return engine::StoredSettings::HasKey(key) ? engine::StoredSettings::GetFloat(key, defaultValue) : defaultValue;
    }
    // Any of the number kinds is accepted, as the kind held depends on how the JSON reader typed
    // the number. Large integers are rounded: 16777217 comes back as 16777216, because a float has
    // 24 significant bits.
    switch (value->GetKind()) {
        case JsonValue::Kind::FLOAT: return *value->AsFloat();
        case JsonValue::Kind::INT32: return static_cast<float>(*value->AsInt32());
        case JsonValue::Kind::INT64: return static_cast<float>(*value->AsInt64());
        case JsonValue::Kind::DOUBLE: return static_cast<float>(*value->AsDouble());
        default: break;
    }
    ReportUnreadable(*bucket, fullKey, std::string("holds a ") + JsonValue::KindName(value->GetKind()) + ", not a number");
    return defaultValue;
}

std::int64_t SaveDataManager::GetLongInternal(std::string_view key, std::string_view subKey, std::int64_t defaultValue) const {
    const BucketBase* bucket;
    std::string fullKey;
    const JsonValue* value = Lookup(key, subKey, bucket, fullKey);
    if (bucket == nullptr || value == nullptr) return defaultValue;  // no earlier-storage fallback for 64-bit values
    const std::string* text = value->AsText();
    if (text == nullptr) {
        ReportUnreadable(*bucket, fullKey,
                         std::string("holds a ") + JsonValue::KindName(value->GetKind()) + ", not the text of a 64-bit integer");
        return defaultValue;
    }
    std::int64_t number = 0;
    // Text that is no number gives 0, while a missing value or one of another kind gives the
    // default.
    if (!ParseLong(*text, number)) {
        ReportUnreadable(*bucket, fullKey, "\"" + *text + "\" is not a 64-bit integer; it reads as 0");
        return 0;
    }
    return number;
}

std::string SaveDataManager::GetStringInternal(std::string_view key, std::string_view subKey, std::string_view defaultValue) const {
    const BucketBase* bucket;
    std::string fullKey;
    const JsonValue* value = Lookup(key, subKey, bucket, fullKey);
    if (bucket == nullptr) return std::string(defaultValue);
    if (value == nullptr) {
        return engine::StoredSettings::HasKey(key) ? engine::StoredSettings::GetString(key, defaultValue)
                                                    : std::string(defaultValue);
    }
    if (const std::string* text = value->AsText()) return *text;
    ReportUnreadable(*bucket, fullKey, std::string("holds a ") + JsonValue::KindName(value->GetKind()) + ", not a text");
    return std::string(defaultValue);
}

// ---------------------------------------------------------------- writes

void SaveDataManager::SetInt(std::string_view key, std::string_view subKey, int value) { SetIntInternal(key, subKey, value); }
void SaveDataManager::SetBool(std::string_view key, std::string_view subKey, bool value) { SetBoolInternal(key, subKey, value); }
void SaveDataManager::SetFloat(std::string_view key, std::string_view subKey, float value) { SetFloatInternal(key, subKey, value); }
void SaveDataManager::SetLong(std::string_view key, std::string_view subKey, std::int64_t value) {
    SetLongInternal(key, subKey, value);
}
void SaveDataManager::SetString(std::string_view key, std::string_view subKey, std::string_view value) {
    SetStringInternal(key, subKey, value);
}

void SaveDataManager::SetIntInternal(std::string_view key, std::string_view subKey, int value) {
    SetValue(key, subKey, JsonValue(value));
}
void SaveDataManager::SetBoolInternal(std::string_view key, std::string_view subKey, bool value) {
    SetValue(key, subKey, JsonValue(value ? 1 : 0));
}
void SaveDataManager::SetFloatInternal(std::string_view key, std::string_view subKey, float value) {
    SetValue(key, subKey, JsonValue(value));
}
void SaveDataManager::SetLongInternal(std::string_view key, std::string_view subKey, std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room. Text is the only form GetLongInternal accepts.
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    SetValue(key, subKey, JsonValue(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits))));
}
void SaveDataManager::SetStringInternal(std::string_view key, std::string_view subKey, std::string_view value) {
    SetValue(key, subKey, JsonValue(value));
}

void SaveDataManager::SetValue(std::string_view key, std::string_view subKey, JsonValue value) {
    BucketBase* bucket = GetBucketForKey(key);
    if (bucket == nullptr) {
        engine::Log::Error("SaveData: no bucket registered the key \"{}\"; the value is not stored", key);
        return;
    }
    bucket->SetValue(FullKey(key, subKey), std::move(value));
}

void SaveDataManager::DeleteKey(std::string_view key, std::string_view subKey) {
    BucketBase* bucket = GetBucketForKey(key);
    if (bucket == nullptr) {
        engine::Log::Error("SaveData: no bucket registered the key \"{}\"; nothing is deleted", key);
        return;
    }
    // Removes this one full key; entries of the same key with other sub keys stay.
    bucket->DeleteKey(FullKey(key, subKey));
}

void SaveDataManager::DeleteAll() {
    // The stored entries are deleted here, while the buckets stay registered and usable. They are
    // also marked changed, so the next save writes an entry with an empty table for each.
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets) {
        bucket->DeleteAll();
        engine::StoredSettings::DeleteKey(bucket->GetBucketKey());
        engine::StoredSettings::DeleteKey(bucket->DamagedKey());
    }
}

// ---------------------------------------------------------------- saving

bool SaveDataManager::SaveToDisk() {
    bool allWritten = true;
    // SaveToDisk stands first in the condition so that it runs for every bucket; the other way
    // round, one failure would skip the rest.
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets) allWritten = bucket->SaveToDisk() && allWritten;
    return allWritten;
}

void SaveDataManager::Save() {
    // Buckets first put their text into the stored settings, then the settings are saved. The
    // result is ignored: a bucket that failed keeps its mark for another try, and the others are
    // still saved.
    SaveToDisk();
    engine::StoredSettings::Save();
}

void SaveDataManager::DoOnApplicationPause(bool pause) {
    if (pause) Save();
}

void SaveDataManager::DoOnApplicationQuit() { Save(); }

}  // namespace TBCore::SaveData
