#include "core/save_data/bucket_base.h"

#include "core/json/json_serializer.h"
#include "core/save_data/compression.h"
#include "core/save_data/embeded_version.h"
#include "platform/runtime/log.h"
#include "platform/storage/stored_settings.h"

namespace TBCore::SaveData {

using Utils::JsonSerializer;
using Utils::JsonTable;
using Utils::JsonValue;

namespace {
// Default of the text read that tells a non-text entry from a text one.
constexpr std::string_view NOT_A_TEXT_ENTRY = "\x01\x02not-a-text-entry";
}  // namespace

void BucketBase::AddKeys(KeyBucketDict&) {}

void BucketBase::SetValue(std::string_view key, JsonValue value) {
    if (JsonValue* held = m_data.Find(key)) {
        if (*held == value) return;
        *held = std::move(value);
    } else {
        m_data.Set(key, std::move(value));
    }
    m_needsSaveToDisk = true;
}

JsonValue BucketBase::GetValue(std::string_view key, const JsonValue& defaultValue, bool* found) const {
    const JsonValue* held = m_data.Find(key);
    if (found != nullptr) *found = held != nullptr;
    return held != nullptr ? *held : defaultValue;
}

bool BucketBase::DeleteKey(std::string_view key) {
    if (!m_data.Erase(key)) return false;
    m_needsSaveToDisk = true;
    return true;
}

void BucketBase::DeleteAll() {
    m_data.Clear();
    m_needsSaveToDisk = true;
}

std::optional<JsonTable> BucketBase::BuildCompressedData() const {
    std::optional<std::string> json = JsonSerializer::JsonEncode(m_data);
    if (!json) return std::nullopt;
    std::optional<std::string> data = Utils::Compression::CompressStringGZip(*json);
    if (!data) return std::nullopt;
    JsonTable wrapper;
    wrapper.Set(KEY_VERSION, JsonValue(EmbededVersion::VERSION));
    wrapper.Set(KEY_COMPRESSED, JsonValue(true));
    wrapper.Set(KEY_DATA, JsonValue(std::move(*data)));
    return wrapper;
}

std::optional<JsonTable> BucketBase::BuildDecompressedData(JsonTable wrapper, std::string* error) {
    auto fail = [error](std::string reason) -> std::optional<JsonTable> {
        if (error != nullptr) *error = std::move(reason);
        return std::nullopt;
    };
    const JsonValue* compressed = wrapper.Find(KEY_COMPRESSED);
    if (compressed == nullptr) return wrapper;  // stored uncompressed: the wrapper is the table
    const std::optional<bool> isCompressed = compressed->AsBoolean();
    if (!isCompressed) return fail("its \"compressed\" member is a " + std::string(JsonValue::KindName(compressed->GetKind())));
    if (!*isCompressed) return wrapper;

    const JsonValue* data = wrapper.Find(KEY_DATA);
    const std::string* dataText = data != nullptr ? data->AsText() : nullptr;
    if (dataText == nullptr) return fail("it has no \"data\" text");
    std::string reason;
    std::optional<std::string> json = Utils::Compression::DecompressStringGZip(*dataText, &reason);
    if (!json) return fail(reason);
    bool success = true;
    JsonValue table = JsonSerializer::JsonDecode(std::string_view(*json), success);
    if (!success) return fail("its data is not valid JSON");
    if (!table.IsTable()) return fail("its data holds a " + std::string(JsonValue::KindName(table.GetKind())) + ", not a table");
    return std::move(*table.AsTable());
}

bool BucketBase::SaveToDisk() {
    if (!m_needsSaveToDisk) return true;
    std::optional<JsonTable> wrapper = BuildCompressedData();
    std::optional<std::string> text = wrapper ? JsonSerializer::JsonEncode(*wrapper) : std::nullopt;
    if (!text) {
        engine::Log::Error("SaveData: bucket \"{}\" could not be encoded; its changes stay in memory and are not written",
                           GetBucketKey());
        return false;
    }
    engine::StoredSettings::SetString(GetBucketKey(), *text);
    m_needsSaveToDisk = false;
    return true;
}

void BucketBase::LoadFromDisk() {
    const std::string_view storageKey = GetBucketKey();
    m_data.Clear();
    if (!engine::StoredSettings::HasKey(storageKey)) return;
    const std::string stored = engine::StoredSettings::GetString(storageKey, NOT_A_TEXT_ENTRY);
    if (stored.empty()) return;

    std::string reason;
    std::optional<JsonTable> table;
    if (stored == NOT_A_TEXT_ENTRY) {
        reason = "the stored entry is not a text";
    } else {
        bool success = true;
        JsonValue wrapper = JsonSerializer::JsonDecode(std::string_view(stored), success);
        if (!success) {
            reason = "the stored text is not valid JSON";
        } else if (!wrapper.IsTable()) {
            reason = "the stored text holds a " + std::string(JsonValue::KindName(wrapper.GetKind())) + ", not an object";
        } else {
            table = BuildDecompressedData(std::move(*wrapper.AsTable()), &reason);
        }
    }
    if (table) {
        m_data = std::move(*table);
    } else {
        // The stored entry stays as it is until this bucket is changed and written.
        engine::Log::Error("SaveData: bucket \"{}\" could not be read ({}); it starts empty", storageKey, reason);
    }
    ProcessDataFromDisk();
}

}  // namespace TBCore::SaveData
