/*
 * Keeps a table of values in memory and carries it to and from one text entry in the stored
 * settings. A save runs the table through BuildCompressedData and writes only when
 * m_needsSaveToDisk is set; a load runs the stored text through ReadStoredText and
 * BuildDecompressedData, which salvage what they can and pass back a reason when something was
 * lost. That reason makes LoadFromDisk hold the original text in m_damagedText, and SaveToDisk
 * writes this copy before it overwrites the entry.
 */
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

// A bucket that does not override this can still be loaded and saved, but SaveDataManager routes
// no key to it.
void BucketBase::AddKeys(KeyBucketDict&) {}

// The storage key "Audio" gives "Audio_damaged".
std::string BucketBase::DamagedKey() const { return std::string(GetBucketKey()) + std::string(DAMAGED_SUFFIX); }

void BucketBase::SetValue(std::string_view key, JsonValue value) {
    if (JsonValue* held = m_data.Find(key)) {
        // An equal value returns before the flag is touched, so setting the same value again
        // causes no rewrite at the next save.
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
    // Also drops the damaged text, so a later save does not bring back data that was to be
    // deleted.
    m_damagedText.reset();
    m_needsSaveToDisk = true;
}

std::optional<JsonTable> BucketBase::BuildCompressedData() const {
    std::optional<std::string> json = JsonSerializer::JsonEncode(m_data);
    if (!json) return std::nullopt;
    // Gzip and Base64 apply to the table's JSON only; the wrapper stays plain JSON, so
    // KEY_COMPRESSED can be read before anything is unpacked.
    std::optional<std::string> data = Utils::Compression::CompressStringGZip(*json);
    if (!data) return std::nullopt;
    JsonTable wrapper;
    wrapper.Set(KEY_VERSION, JsonValue(EmbededVersion::VERSION));
    wrapper.Set(KEY_COMPRESSED, JsonValue(true));
    wrapper.Set(KEY_DATA, JsonValue(std::move(*data)));
    return wrapper;
}

JsonTable BucketBase::BuildDecompressedData(JsonTable wrapper, std::string* error) {
    // Failure writes the reason and gives an empty table. On a clean read error is left as it was,
    // so the caller passes in an empty string to tell the two apart.
    auto fail = [error](std::string reason) {
        if (error != nullptr) *error = std::move(reason);
        return JsonTable();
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
    const std::string json = Utils::Compression::SalvageStringGZip(*dataText, reason);
    bool success = true;
    JsonValue table = JsonSerializer::JsonDecode(std::string_view(json), success);
    // A fault found while unpacking takes precedence, since a stream cut short usually ends in cut
    // JSON as well. The decoded table is still used: a reason and values can both come back.
    if (reason.empty() && !success) reason = "its data is not valid JSON";
    if (!table.IsTable()) {
        if (reason.empty()) reason = "its data holds a " + std::string(JsonValue::KindName(table.GetKind())) + ", not a table";
        return fail(std::move(reason));
    }
    if (!reason.empty() && error != nullptr) *error = std::move(reason);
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
    // Encoding has succeeded by this point, so the old text is about to be replaced and its copy
    // must be written first. After the reset, later saves leave the copy alone.
    if (m_damagedText) {
        engine::StoredSettings::SetString(DamagedKey(), *m_damagedText);
        m_damagedText.reset();
    }
    engine::StoredSettings::SetString(GetBucketKey(), *text);
    m_needsSaveToDisk = false;
    return true;
}

void BucketBase::LoadFromDisk() {
    const std::string_view storageKey = GetBucketKey();
    // Loading does not set m_needsSaveToDisk, so a damaged text stays in its entry until a change
    // to the bucket leads to a save.
    m_data.Clear();
    m_damagedText.reset();
    if (!engine::StoredSettings::HasKey(storageKey)) return;
    const std::string stored = engine::StoredSettings::GetString(storageKey, NOT_A_TEXT_ENTRY);
    if (stored.empty()) return;

    // There is no text to set aside here, so m_damagedText stays empty; ProcessDataFromDisk still
    // runs, on an empty table.
    if (stored == NOT_A_TEXT_ENTRY) {
        engine::Log::Error("SaveData: bucket \"{}\" could not be read (the stored entry is not a text); it starts empty",
                           storageKey);
    } else {
        std::string reason;
        m_data = ReadStoredText(stored, reason);
        if (!reason.empty()) {
            // Whatever was read is kept; the text itself is set aside before the
            // bucket's first rewrite, so that nothing of it is lost.
            m_damagedText = stored;
            engine::Log::Error("SaveData: bucket \"{}\" did not read cleanly ({}); the {} value(s) read are kept and its "
                               "stored text is set aside under \"{}\" when the bucket is next written",
                               storageKey, reason, m_data.Size(), DamagedKey());
        }
    }
    ProcessDataFromDisk();
}

// The bucket table held by a stored text, as much of it as reads; reason is
// left empty when the text read cleanly.
JsonTable BucketBase::ReadStoredText(const std::string& stored, std::string& reason) {
    bool success = true;
    JsonValue decoded = JsonSerializer::JsonDecode(std::string_view(stored), success);
    if (!decoded.IsTable()) {
        reason = success ? "the stored text holds a " + std::string(JsonValue::KindName(decoded.GetKind())) + ", not an object"
                         : "the stored text is not valid JSON";
        return {};
    }
    JsonTable wrapper = std::move(*decoded.AsTable());
    if (!success) {
        reason = "the stored text is not valid JSON past what was read";
        const std::optional<bool> compressed =
            wrapper.Find(KEY_COMPRESSED) != nullptr ? wrapper.Find(KEY_COMPRESSED)->AsBoolean() : std::nullopt;
        if (compressed.value_or(false) && wrapper.Find(KEY_DATA) == nullptr) {
            // Cut short inside the data text: the reader drops an unfinished
            // string, but the Base64 written so far still holds values.
            if (std::optional<std::string> data = CutShortData(stored)) wrapper.Set(KEY_DATA, JsonValue(std::move(*data)));
        } else if (wrapper.Find(KEY_COMPRESSED) == nullptr && wrapper.Find(KEY_DATA) == nullptr) {
            wrapper.Erase(KEY_VERSION);  // a wrapper cut before its "compressed" member is no table
        }
    }
    std::string dataReason;
    JsonTable table = BuildDecompressedData(std::move(wrapper), &dataReason);
    // Both faults are kept: a save cut inside its data can give "the stored text is not valid JSON
    // past what was read; the data is cut short".
    if (!dataReason.empty()) reason = reason.empty() ? dataReason : reason + "; " + dataReason;
    return table;
}

// The characters of an unfinished "data" string at the end of a stored text.
std::optional<std::string> BucketBase::CutShortData(std::string_view stored) {
    const std::string_view member = "\"data\"";
    // Searches from the end, then steps over the colon and the opening quote. A text ending in
    // "data" : "AbCd gives AbCd; if the colon or the quote was not written yet, there is nothing
    // to recover.
    std::size_t at = stored.rfind(member);
    if (at == std::string_view::npos) return std::nullopt;
    at += member.size();
    auto skipSpace = [&] {
        while (at < stored.size() && (stored[at] == ' ' || stored[at] == '\t' || stored[at] == '\n' || stored[at] == '\r')) ++at;
    };
    skipSpace();
    if (at >= stored.size() || stored[at] != ':') return std::nullopt;
    ++at;
    skipSpace();
    if (at >= stored.size() || stored[at] != '"') return std::nullopt;
    const std::string_view rest = stored.substr(at + 1);
    if (rest.find('"') != std::string_view::npos) return std::nullopt;  // a finished string is not what went missing
    return std::string(rest);
}

}  // namespace TBCore::SaveData
