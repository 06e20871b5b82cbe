// Loads a store whose game bucket holds arbitrary stored text, reads it in
// every typed way, changes it and saves; the next start must read the change
// without an error, and the other buckets must be untouched.
//
// Input: the first byte chooses the form. '1': the rest is the bucket table's
// JSON text, wrapped by this harness (gzip + Base64) into a regular entry. Any
// other byte: the rest is the stored entry itself.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/save_data/buckets.h"
#include "core/save_data/save_data_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/stored_settings.h"
#include "platform/text/base64.h"

namespace {

using namespace TBCore::SaveData;

class GameBuckets : public SaveDataManager::IDelegate {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) override {
        bucketsToAdd.push_back(std::make_unique<BucketGameplaySubmodule>());
        bucketsToAdd.push_back(std::make_unique<BucketGameplay>());
    }
};

std::string Gzip(std::string_view text) {
    z_stream stream{};
    deflateInit2(&stream, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

void ReadEverything(const SaveDataManager& store) {
    for (std::string_view key : BucketGameplaySubmodule::KEYS) {
        store.GetInt(key, "", 1);
        store.GetBool(key, "", true);
        store.GetFloat(key, "", 1);
        store.GetLong(key, "", 1);
        store.GetString(key, "", "d");
        store.GetList<int>(key, "");
        store.GetDictionary<std::string, float>(key, "");
    }
    // Every stored member that a sub key can reach.
    const BucketBase* bucket = store.GetBucketForKey(BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE);
    const std::string_view prefix = BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE;
    for (const auto& [fullKey, value] : bucket->GetData()) {
        if (fullKey.rfind(prefix, 0) != 0) continue;
        const std::string_view subKey = std::string_view(fullKey).substr(prefix.size());
        store.GetInt(prefix, subKey, 1);
        store.GetFloat(prefix, subKey, 1);
        store.GetLong(prefix, subKey, 1);
        store.GetString(prefix, subKey, "d");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string stored;
    if (data[0] == '1') {
        stored = R"({"version":"0.0.1.0", "compressed":true, "data":")" + engine::Base64::Encode(Gzip(rest)) + "\"}";
    } else {
        stored.assign(rest);
    }

    engine::StoredSettings::DeleteAll();
    GameBuckets game;
    {
        SaveDataManager first;
        first.Initialise(&game);
        first.SetBool(BucketHaptic::HAPTIC_ENABLED, "", false);
        first.Save();
    }
    const std::string haptic = engine::StoredSettings::GetString(BucketHaptic::BUCKET_KEY);
    engine::StoredSettings::SetString(BucketGameplaySubmodule::BUCKET_KEY, stored);

    {
        engine::LogCapture log;
        SaveDataManager store;
        store.Initialise(&game);
        if (log.Count(engine::LogLevel::Error) > 1) std::abort();  // one line for a damaged bucket
        if (store.GetBool(BucketHaptic::HAPTIC_ENABLED, "", true)) std::abort();
        ReadEverything(store);
        store.SetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL, "", 41);
        store.SetInt(BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE, "Fuzz", 42);
        store.Save();
        if (engine::StoredSettings::GetString(BucketHaptic::BUCKET_KEY) != haptic) std::abort();
    }
    {
        engine::LogCapture log;
        SaveDataManager store;
        store.Initialise(&game);
        if (log.Count(engine::LogLevel::Error) != 0) std::abort();  // what the store wrote reads back
        if (store.GetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL, "", 0) != 41) std::abort();
        if (store.GetInt(BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE, "Fuzz", 0) != 42) std::abort();
        if (store.GetBool(BucketHaptic::HAPTIC_ENABLED, "", true)) std::abort();
        ReadEverything(store);
    }
    return 0;
}
