// Write and load of every bucket of the save store with realistic contents
// (use statistics, audio and haptic switches, bank, level and 40 upgrades),
// and the share of that time spent in gzip. The stored settings live in a real
// settings database in a fresh data folder, so a write includes its commit to disk.
#include <benchmark/benchmark.h>

#include "summary_reporter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/json/json_serializer.h"
#include "core/save_data/buckets.h"
#include "core/save_data/compression.h"
#include "core/save_data/save_data_manager.h"
#include "core/save_data/use_stats_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/stored_settings.h"
#include "platform/text/base64.h"

namespace {

using namespace TBCore::SaveData;
using TBCore::Utils::Compression;
using TBCore::Utils::JsonSerializer;

// Sets how many sub keys the upgrade entries get: each index adds one level and one purchased
// flag, so 40 here means 80 stored values.
constexpr int UPGRADE_COUNT = 40;

// Each store gets its own freshly made buckets through this delegate, handed over as unique_ptr.
// The delegate keeps no state, so one global instance serves all the stores built here, one after
// another or side by side.
class GameBuckets : public SaveDataManager::IDelegate {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) override {
        bucketsToAdd.push_back(std::make_unique<BucketGameplaySubmodule>());
        bucketsToAdd.push_back(std::make_unique<BucketGameplay>());
    }
};
GameBuckets g_game;

// The suffix cycles with i % 3, so 0, 1 and 2 give Upgrade_0_Speed, Upgrade_1_Capacity and
// Upgrade_2_Income. The number keeps the sub keys distinct.
std::string UpgradeName(int i) { return "Upgrade_" + std::to_string(i) + (i % 3 == 0 ? "_Speed" : i % 3 == 1 ? "_Capacity" : "_Income"); }

// A store holding what a player's device holds after some days of play.
std::unique_ptr<SaveDataManager> FilledStore() {
    // The settings database is shared by the whole process, so it is emptied first; otherwise
    // values saved by an earlier benchmark would be loaded into this store.
    engine::StoredSettings::DeleteAll();
    auto store = std::make_unique<SaveDataManager>();
    store->Initialise(&g_game);
    TBCore::Stats::UseStatsManager stats;
    stats.Initialise(*store);
    stats.DoOnApplicationPause(true);
    stats.DoOnApplicationPause(false);
    store->SetInt(BucketUseStats::TOTAL_NUMBER_OF_PLAYS, "", 187);
    store->SetInt(BucketUseStats::INTERSTITIALS_WATCHED, "", 23);
    store->SetString(BucketDevice::VENDOR_ID, "", "5f2b8c1e-93a4-4d7e-b0c6-2a91f3e7d845");
    store->SetBool(BucketAudio::MUSIC_ENABLED, "", true);
    store->SetBool(BucketAudio::SFX_ENABLED, "", false);
    store->SetBool(BucketHaptic::HAPTIC_ENABLED, "", true);
    // This amount does not fit in 32 bits, so it has to go through SetLong.
    store->SetLong(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, "", 98765432101234LL);
    store->SetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL, "", 57);
    store->SetInt(BucketGameplaySubmodule::WHILE_AWAY_TIME_STAMP, "", 1700003600);
    for (int i = 0; i < UPGRADE_COUNT; ++i) {
        // Levels stay between 0 and 24: index 4 gives 28 % 25 = 3. The flag below is false for
        // every fourth index, so 30 of the 40 are purchased.
        store->SetInt(BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE, UpgradeName(i), (i * 7) % 25);
        store->SetBool(BucketGameplaySubmodule::UPGRADE_PURCHASED, UpgradeName(i), i % 4 != 0);
    }
    store->SaveToDisk();
    return store;
}

// Changes one value in each bucket that the game writes, so that all of them are written.
void TouchEveryBucket(SaveDataManager& store, int round) {
    // The text and the two switches depend only on whether the round is odd or even, so callers
    // must step the round by one. A repeated round, or a step of two, would set these three to the
    // values they already hold.
    store.SetString(BucketDevice::VENDOR_ID, "", round % 2 ? "5f2b8c1e-93a4-4d7e-b0c6-2a91f3e7d845" : "5f2b8c1e-93a4-4d7e-b0c6-2a91f3e7d846");
    store.SetInt(BucketUseStats::STATS_SESSION_COUNT, "", round);
    store.SetBool(BucketAudio::SFX_ENABLED, "", round % 2 == 0);
    store.SetBool(BucketHaptic::HAPTIC_ENABLED, "", round % 2 == 0);
    store.SetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL, "", round);
}

void BM_WriteAllBuckets(benchmark::State& state) {
    auto store = FilledStore();
    int round = 0;
    for (auto _ : state) {
        // The five setters run inside the timed loop, so their cost is part of the measured write.
        TouchEveryBucket(*store, ++round);
        store->SaveToDisk();
    }
}

void BM_LoadAllBuckets(benchmark::State& state) {
    // The returned store is dropped at once; what matters is the data it saved, which each
    // iteration below loads into a new store. Building and destroying that store is timed too.
    FilledStore();
    for (auto _ : state) {
        SaveDataManager store;
        store.Initialise(&g_game);
        benchmark::DoNotOptimize(store.GetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL, "", 0));
    }
}

// The parts of writing and loading, over the same buckets.
struct Parts {
    std::vector<std::string> tableJson;  // each written bucket's table text
    std::vector<std::string> gzipped;    // its gzip stream
};

// Built once, on the first call, and then shared. Callers fetch it before their timed loop, so the
// setup is not measured. That first call wipes and refills the settings database, which must be
// open.
const Parts& BucketParts() {
    static const Parts parts = [] {
        Parts p;
        auto store = FilledStore();
        TouchEveryBucket(*store, 1);
        for (const auto& bucket : store->GetBuckets()) {
            if (bucket->GetData().IsEmpty()) continue;
            p.tableJson.push_back(*JsonSerializer::JsonEncode(bucket->GetData()));
            // Compresses the text pushed just above, so the two vectors stay in step: the same
            // index means the same bucket.
            p.gzipped.push_back(*Compression::GZip(p.tableJson.back()));
        }
        return p;
    }();
    return parts;
}

// One iteration covers the whole set of buckets, as in BM_WriteAllBuckets, which lets main divide
// one time by the other.
void BM_WritePart_Gzip(benchmark::State& state) {
    const Parts& parts = BucketParts();
    for (auto _ : state) {
        for (const std::string& text : parts.tableJson) benchmark::DoNotOptimize(Compression::GZip(text));
    }
}

void BM_LoadPart_Gunzip(benchmark::State& state) {
    const Parts& parts = BucketParts();
    for (auto _ : state) {
        for (const std::string& packed : parts.gzipped) benchmark::DoNotOptimize(Compression::GUnzip(packed));
    }
}

void BM_WritePart_Json(benchmark::State& state) {
    auto store = FilledStore();
    for (auto _ : state) {
        // Encodes from the live tables, including empty ones, which BucketParts leaves out.
        for (const auto& bucket : store->GetBuckets()) benchmark::DoNotOptimize(JsonSerializer::JsonEncode(bucket->GetData()));
    }
}

void BM_LoadPart_Json(benchmark::State& state) {
    const Parts& parts = BucketParts();
    for (auto _ : state) {
        for (const std::string& text : parts.tableJson) {
            bool success;
            benchmark::DoNotOptimize(JsonSerializer::JsonDecode(std::string_view(text), success));
        }
    }
}

// The summary in main looks times up by these exact names; a renamed benchmark would count there
// as not run.
BENCHMARK(BM_WriteAllBuckets);
BENCHMARK(BM_LoadAllBuckets);
BENCHMARK(BM_WritePart_Gzip);
BENCHMARK(BM_LoadPart_Gunzip);
BENCHMARK(BM_WritePart_Json);
BENCHMARK(BM_LoadPart_Json);


}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    // mkdtemp replaces the X characters in place and returns a pointer to this same array, so it
    // must be writable and outlive dataFolder.
    char folderTemplate[] = "/tmp/save_store_bench.XXXXXX";
    const char* dataFolder = mkdtemp(folderTemplate);
    if (!dataFolder) {
        std::fprintf(stderr, "save_store_bench: no data folder could be made in /tmp\n");
        return 1;
    }
    // Must come before the benchmarks run, because FilledStore clears and writes the settings.
    engine::StoredSettings::Open(dataFolder);
    SummaryReporter r;
    benchmark::RunSpecifiedBenchmarks(&r);

    // When a filter has skipped the benchmarks that use the parts, they are built here, so this
    // has to stay ahead of Close.
    const Parts& parts = BucketParts();
    std::size_t jsonBytes = 0, gzipBytes = 0;
    for (const std::string& t : parts.tableJson) jsonBytes += t.size();
    for (const std::string& g : parts.gzipped) gzipBytes += g.size();
    const double write = r.Time("BM_WriteAllBuckets"), load = r.Time("BM_LoadAllBuckets");
    std::printf("\nSummary (%zu written buckets: %zu bytes of table JSON, %zu bytes of gzip):\n", parts.tableJson.size(),
                jsonBytes, gzipBytes);
    // Time gives 0 for a benchmark that did not run, so the check avoids dividing by zero. Times
    // are in nanoseconds, the library's default unit: a write of 200000 with gzip at 50000 prints
    // 200.0 us and 25%. A skipped part shows as 0%.
    if (write > 0) {
        std::printf("  write all buckets: %.1f us; gzip %.0f%%, table JSON %.0f%%\n", write / 1e3,
                    100.0 * r.Time("BM_WritePart_Gzip") / write, 100.0 * r.Time("BM_WritePart_Json") / write);
    }
    if (load > 0) {
        std::printf("  load all buckets:  %.1f us; gunzip %.0f%%, table JSON %.0f%%\n", load / 1e3,
                    100.0 * r.Time("BM_LoadPart_Gunzip") / load, 100.0 * r.Time("BM_LoadPart_Json") / load);
    }
    // The database lives in the folder removed below, so it is closed first. The error_code
    // overload keeps a failed removal from throwing or changing the exit code.
    engine::StoredSettings::Close();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
    benchmark::Shutdown();
    return 0;
}
