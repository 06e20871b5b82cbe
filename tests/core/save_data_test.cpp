/*
 * Drives the save store from start-up to stored text and back, with real storage calls, a clock
 * the tests set and a log they can count. A typical test builds a store with Start(), writes
 * through typed setters, saves by Save(), a pause or a quit, then calls Start() again to act as
 * the next run of the game. Values are checked both through the store's own getters and by
 * StoredTable, which unpacks the stored text separately. The stored settings outlive each store
 * object and are the only link between two runs, so they are emptied around every test. The later
 * tests place UseStatsManager on top of a store and move the clock by hand.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/json/json_value.h"
#include "core/save_data/bucket_base.h"
#include "core/save_data/buckets.h"
#include "core/save_data/save_data_manager.h"
#include "core/save_data/use_stats_manager.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"
#include "platform/storage/stored_settings.h"
#include "platform/text/base64.h"
#include "support/stored_bucket.h"

namespace {

using engine::StoredSettings;
using TBCore::SaveData::BucketAudio;
using TBCore::SaveData::BucketBase;
using TBCore::SaveData::BucketDevice;
using TBCore::SaveData::BucketGameplay;
using TBCore::SaveData::BucketGameplaySubmodule;
using TBCore::SaveData::BucketHaptic;
using TBCore::SaveData::BucketUseStats;
using TBCore::SaveData::KeyBucketDict;
using TBCore::SaveData::SaveDataManager;
using TBCore::Stats::UseStatsManager;
using TBCore::Utils::JsonValue;

// ------------------------------------------------------------ an independent reader of the stored form
// (Base64 and gzip are undone by the tests' own support/stored_bucket.h, apart from the store's code.)

std::string TestGzip(std::string_view text) {
    // Window bits of 15 + 16 ask zlib for a gzip header and trailer instead of its own zlib
    // framing, which is the form the stored data has.
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound needs the initialised stream, because the bound depends on its settings. With
    // that much room a single deflate call with Z_FINISH can end the stream, so no loop is needed.
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // The buffer was sized for the worst case. Without this cut the unused zero bytes would follow
    // the gzip trailer and count as trailing junk.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The bucket table held by a stored entry, read without the store's code.
nlohmann::json StoredTable(std::string_view storageKey, nlohmann::json* wrapperOut = nullptr) {
    // Goes through the layers from the outside in: JSON wrapper, Base64 text, gzip bytes, JSON
    // table. An absent member or malformed JSON makes nlohmann throw, which fails the calling
    // test.
    const std::string text = StoredSettings::GetString(storageKey);
    const nlohmann::json wrapper = nlohmann::json::parse(text);
    if (wrapperOut != nullptr) *wrapperOut = wrapper;
    const std::string packed = testsupport::DecodeBase64(wrapper.at("data").get<std::string>());
    // A gzip member has at least a 10-byte header and an 8-byte trailer, hence 18. EXPECT is used
    // since the fatal ASSERT forms work only in functions returning void.
    EXPECT_GE(packed.size(), 18u);
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x1f);  // gzip magic
    EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x8b);
    return nlohmann::json::parse(testsupport::Gunzip(packed));
}

// A stored bucket entry made by hand from a table's JSON text.
std::string HandMadeEntry(std::string_view tableJson) {
    // The table text is packed as given and never parsed here, so callers can also pass broken
    // JSON. Base64 has no character that JSON would need escaped, so plain joining gives a valid
    // wrapper.
    return R"({"version":"0.0.1.0", "compressed":true, "data":")" + engine::Base64::Encode(TestGzip(tableJson)) + "\"}";
}

// ------------------------------------------------------------ fixture

class GameBuckets : public SaveDataManager::IDelegate {
public:
    // Appends to the list it is handed. The order of the two lines shows in GetBuckets(), and the
    // first test compares that order exactly.
    void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) override {
        bucketsToAdd.push_back(std::make_unique<BucketGameplaySubmodule>());
        bucketsToAdd.push_back(std::make_unique<BucketGameplay>());
    }
};

// In milliseconds: a later test advances the clock by two times MILLISECONDS_PER_DAY and expects
// two days since install.
constexpr std::int64_t START_TIME = 1'700'000'000'000;

// Gives each test empty storage and a clock that stands still until advanced. Calling Start()
// twice in one test simulates a restart, as the second store can know only what the first one
// saved.
class SaveDataTest : public ::testing::Test {
protected:
    // Storage is emptied here as well as in TearDown, so entries left by an earlier aborted run
    // cannot leak into a test.
    void SetUp() override {
        StoredSettings::DeleteAll();
        engine::Clock::SetForTests(START_TIME);
    }
    void TearDown() override {
        StoredSettings::DeleteAll();
        // The clock setting is global to the process, so it has to be handed back or later tests
        // would run at a frozen time.
        engine::Clock::UseSystemTime();
    }
    // A store as start-up makes it: the store's buckets and the game's.
    std::unique_ptr<SaveDataManager> Start() {
        auto store = std::make_unique<SaveDataManager>();
        // The delegate is a member of the fixture, so it outlives every store that a test body
        // makes with this helper.
        store->Initialise(&m_game);
        return store;
    }

    GameBuckets m_game;
    // Counts add up from the start of the test. A test that expects errors in one phase and none
    // in the next calls Clear() in between.
    engine::LogCapture m_log;
};

// ------------------------------------------------------------ structure and routing

TEST_F(SaveDataTest, BucketsAreCreatedInOrderAndEveryKeyRoutesToItsBucket) {
    auto store = Start();
    std::vector<std::string> order;
    for (const auto& bucket : store->GetBuckets()) order.emplace_back(bucket->GetBucketKey());
    // The store's own four buckets come first and the delegate's follow. Comparing whole vectors
    // checks the order and also that there are no extra buckets.
    EXPECT_EQ(order, (std::vector<std::string>{"BUCKET_DEVICE", "BUCKET_USE_STATS", "Audio", "BUCKET_HAPTIC_MANAGER",
                                               "BUCKET_GAMEPLAYSUBMODULE", "BUCKET_GAMEPLAY"}));
    const std::map<std::string, std::string> routes = {
        {"vendor_id", "BUCKET_DEVICE"},
        {"stats_session_count", "BUCKET_USE_STATS"},
        {"stats_boot_count", "BUCKET_USE_STATS"},
        {"stats_install_time", "BUCKET_USE_STATS"},
        {"stats_session_count_this_version", "BUCKET_USE_STATS"},
        {"stats_boot_count_this_version", "BUCKET_USE_STATS"},
        {"stats_session_finished_time_stamp", "BUCKET_USE_STATS"},
        {"accumulative_session_time", "BUCKET_USE_STATS"},
        {"total_number_of_plays", "BUCKET_USE_STATS"},
        {"interstitials_watched", "BUCKET_USE_STATS"},
        {"current_install_version", "BUCKET_USE_STATS"},
        {"original_install_version", "BUCKET_USE_STATS"},
        {"MUSIC_ENABLED", "Audio"},
        {"SFX_ENABLED", "Audio"},
        {"haptic_enabled", "BUCKET_HAPTIC_MANAGER"},
        {"simple_bank_money", "BUCKET_GAMEPLAYSUBMODULE"},
        {"progress_manager_level", "BUCKET_GAMEPLAYSUBMODULE"},
        {"upgrade_manager_upgrade", "BUCKET_GAMEPLAYSUBMODULE"},
        {"while_away_time_stamp", "BUCKET_GAMEPLAYSUBMODULE"},
        {"upgrade_purchased", "BUCKET_GAMEPLAYSUBMODULE"},
        {"sample_ley", "BUCKET_GAMEPLAY"},
    };
    // A key missing from the dictionary gives a null bucket. ASSERT_NE ends the test there, before
    // the pointer is used, and the trace names the key concerned.
    for (const auto& [key, storageKey] : routes) {
        SCOPED_TRACE(key);
        BucketBase* bucket = store->GetBucketForKey(key);
        ASSERT_NE(bucket, nullptr);
        EXPECT_EQ(bucket->GetBucketKey(), storageKey);
    }
    EXPECT_EQ(store->GetBucketForKey("BUCKET_DEVICE"), nullptr);  // storage keys are not registered keys

    // Without the game's delegate only the store's own four exist.
    SaveDataManager bare;
    // A null delegate is a valid argument and simply adds no project buckets, so the game's keys
    // stay unregistered.
    bare.Initialise(nullptr);
    EXPECT_EQ(bare.GetBuckets().size(), 4u);
    EXPECT_EQ(bare.GetBucketForKey("simple_bank_money"), nullptr);
}

// A first run has no entries at all, which must count as normal and not as damage. The true
// default for the boolean shows that the caller's default comes back, not a zero value.
TEST_F(SaveDataTest, EmptyStorageReadsDefaultsWithoutComplaint) {
    auto store = Start();
    EXPECT_EQ(store->GetInt("progress_manager_level", "", 0), 0);
    EXPECT_EQ(store->GetLong("simple_bank_money", "", 0), 0);
    EXPECT_TRUE(store->GetBool("MUSIC_ENABLED", "", true));
    EXPECT_EQ(store->GetString("vendor_id", "", "none"), "none");
    EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0);
    // Reading a default must not put it into the bucket or mark the bucket as changed, otherwise
    // this save would create an entry.
    store->Save();
    EXPECT_FALSE(StoredSettings::HasKey("Audio"));  // nothing changed, nothing written
}

// Registered keys must be unique across all buckets, since each key routes to exactly one. Here
// the storage key is new and only the registered key collides with the device bucket, which is
// enough to make Initialise throw and log the key.
TEST_F(SaveDataTest, KeyRegisteredTwiceStopsStartUp) {
    class Clash : public BucketBase {
    public:
        void AddKeys(KeyBucketDict& dict) override { AddKey(dict, "vendor_id"); }
        std::string_view GetBucketKey() const override { return "CLASH"; }
    };
    class ClashingGame : public SaveDataManager::IDelegate {
    public:
        void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& add) override { add.push_back(std::make_unique<Clash>()); }
    } clashing;
    SaveDataManager store;
    EXPECT_THROW(store.Initialise(&clashing), std::logic_error);
    EXPECT_TRUE(m_log.Contains("vendor_id"));
}

// A repeated storage key is treated more mildly than a repeated registered key: the newcomer is
// dropped and start-up goes on. Two buckets under one storage key would overwrite each other's
// entry.
TEST_F(SaveDataTest, BucketWithATakenStorageKeyIsDroppedUnlessReplacing) {
    class TwoAudios : public SaveDataManager::IDelegate {
    public:
        void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& add) override { add.push_back(std::make_unique<BucketAudio>()); }
    } twoAudios;
    SaveDataManager store;
    // The delegate's second audio bucket is refused without an exception, although it would
    // register the same keys, and the count stays at the store's own four.
    store.Initialise(&twoAudios);
    EXPECT_EQ(store.GetBuckets().size(), 4u);

    // Replacing after start-up: the old bucket's change is written and the new bucket loads it.
    store.SetBool("MUSIC_ENABLED", "", false);
    // Kept only to compare addresses. The replacement is built while this bucket still exists, so
    // the two addresses cannot be equal.
    BucketBase* old = store.GetBucketForKey("MUSIC_ENABLED");
    // The replace flag is off unless given, so this call returns false and the routing stays as it
    // was.
    EXPECT_FALSE(store.AddBucket(std::make_unique<BucketAudio>()));
    EXPECT_TRUE(store.AddBucket(std::make_unique<BucketAudio>(), true));
    EXPECT_EQ(store.GetBuckets().size(), 4u);
    EXPECT_NE(store.GetBucketForKey("MUSIC_ENABLED"), old);
    // The default is true, so false can only come from the stored entry: the change made before
    // the swap was flushed, then loaded by the new bucket.
    EXPECT_FALSE(store.GetBool("MUSIC_ENABLED", "", true));
}

// ------------------------------------------------------------ stored form

TEST_F(SaveDataTest, WrittenBucketIsAWrapperAroundGzipOfTheTable) {
    // Each setter below covers one rule of the table's form: a key and its sub-key are joined, a
    // boolean becomes 1 or 0, a 64-bit number becomes text, and a whole float loses its fraction.
    auto store = Start();
    store->SetInt("upgrade_manager_upgrade", "Speed", 3);
    store->SetBool("upgrade_purchased", "Speed", true);
    // A double cannot hold this number and would round it to 9007199254740992. Stored as decimal
    // text it keeps its last digit.
    store->SetLong("simple_bank_money", "", 9007199254740993LL);  // 2^53 + 1
    store->SetFloat("progress_manager_level", "", 2.0f);
    store->SetString("while_away_time_stamp", "Note", "caf\xC3\xA9");
    // Going to the background saves the changed buckets, so no Save() call is needed before
    // storage is inspected.
    store->DoOnApplicationPause(true);

    const std::string text = StoredSettings::GetString("BUCKET_GAMEPLAYSUBMODULE");
    // rfind with position 0 is a starts-with check. It pins the exact spacing and member order of
    // the wrapper, which the parsed comparisons below would not notice.
    EXPECT_EQ(text.rfind(R"({"version":"0.0.1.0", "compressed":true, "data":")", 0), 0u) << text;
    nlohmann::json wrapper;
    const nlohmann::json table = StoredTable("BUCKET_GAMEPLAYSUBMODULE", &wrapper);
    EXPECT_EQ(wrapper.size(), 3u);
    EXPECT_EQ(wrapper.at("version"), "0.0.1.0");
    EXPECT_EQ(wrapper.at("compressed"), true);

    EXPECT_EQ(table, nlohmann::json::parse(R"({"upgrade_manager_upgradeSpeed":3, "upgrade_purchasedSpeed":1,
        "simple_bank_money":"9007199254740993", "progress_manager_level":2, "while_away_time_stampNote":"café"})"));
    // nlohmann treats 2 and 2.0 as equal, so the table comparison above would pass for either
    // spelling. Only the type check tells them apart.
    EXPECT_TRUE(table.at("progress_manager_level").is_number_integer());  // the float 2.0 is written as 2
    EXPECT_FALSE(StoredSettings::HasKey("Audio"));                         // unchanged buckets are not written
}

// The first store is destroyed at the end of its block, so everything read afterwards must have
// gone through storage. The values sit at the edges: both int limits, the lowest 64-bit value, a
// float with no exact decimal form and text full of escapes.
TEST_F(SaveDataTest, ValuesReadBackAfterARestart) {
    {
        auto store = Start();
        store->SetInt("progress_manager_level", "", 12);
        store->SetInt("upgrade_manager_upgrade", "Min", std::numeric_limits<int>::min());
        store->SetInt("upgrade_manager_upgrade", "Max", std::numeric_limits<int>::max());
        store->SetFloat("upgrade_manager_upgrade", "Two", 2.0f);
        // The later check is exact equality, so the written decimal must have enough digits to
        // give back the same float bits.
        store->SetFloat("upgrade_manager_upgrade", "Fraction", 0.1f);
        store->SetLong("simple_bank_money", "", 9007199254740993LL);
        store->SetLong("simple_bank_money", "Low", std::numeric_limits<std::int64_t>::min());
        store->SetBool("MUSIC_ENABLED", "", false);
        store->SetBool("haptic_enabled", "", true);
        // Covers quotes, a four-byte UTF-8 character, a slash, a backslash and a tab, each of
        // which has to come back as the same bytes.
        store->SetString("vendor_id", "", "\"quoted\" \xF0\x9F\x98\x80 / \\ \t");
        store->DoOnApplicationQuit();
    }
    auto store = Start();
    EXPECT_EQ(store->GetInt("progress_manager_level", "", 0), 12);
    EXPECT_EQ(store->GetInt("upgrade_manager_upgrade", "Min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("upgrade_manager_upgrade", "Max", 0), std::numeric_limits<int>::max());
    // Written as the integer 2, this value has lost its float kind, yet a float read accepts
    // integers and still gives 2.0.
    EXPECT_EQ(store->GetFloat("upgrade_manager_upgrade", "Two", 0), 2.0f);
    EXPECT_EQ(store->GetInt("upgrade_manager_upgrade", "Two", 0), 2);  // read back as an integer
    EXPECT_EQ(store->GetFloat("upgrade_manager_upgrade", "Fraction", 0), 0.1f);
    EXPECT_EQ(store->GetLong("simple_bank_money", "", 0), 9007199254740993LL);
    EXPECT_EQ(store->GetLong("simple_bank_money", "Low", 0), std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(store->GetBool("MUSIC_ENABLED", "", true));
    EXPECT_TRUE(store->GetBool("haptic_enabled", "", false));
    EXPECT_EQ(store->GetString("vendor_id", "", ""), "\"quoted\" \xF0\x9F\x98\x80 / \\ \t");
    EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0);
}

// A bucket is rewritten only when a value in it really changes. Loading an entry in an older or
// foreign form does not count as a change, so its text stays as found.
TEST_F(SaveDataTest, UnchangedBucketKeepsItsStoredTextByteForByte) {
    // Texts the store would not write itself: other spacing and member order, an
    // older version, and an uncompressed bucket.
    const std::string audio =
        R"({ "compressed" : true, "version" : "0.0.0.9", "data" : ")" + engine::Base64::Encode(TestGzip(R"({"MUSIC_ENABLED": 0})")) + "\" }";
    const std::string haptic = R"({"haptic_enabled":0})";
    StoredSettings::SetString("Audio", audio);
    StoredSettings::SetString("BUCKET_HAPTIC_MANAGER", haptic);

    auto store = Start();
    EXPECT_FALSE(store->GetBool("MUSIC_ENABLED", "", true));
    EXPECT_FALSE(store->GetBool("haptic_enabled", "", true));
    store->SetBool("MUSIC_ENABLED", "", false);  // the value it already holds
    // Changes a different bucket, so the pause has something to save. The ASSERT on that bucket's
    // entry below proves a save took place while the other two entries stayed untouched.
    store->SetInt("progress_manager_level", "", 1);
    store->DoOnApplicationPause(true);
    EXPECT_EQ(StoredSettings::GetString("Audio"), audio);
    EXPECT_EQ(StoredSettings::GetString("BUCKET_HAPTIC_MANAGER"), haptic);
    ASSERT_TRUE(StoredSettings::HasKey("BUCKET_GAMEPLAYSUBMODULE"));

    // A second pause after no change writes nothing either; coming back writes nothing.
    const std::string gameplay = StoredSettings::GetString("BUCKET_GAMEPLAYSUBMODULE");
    // Placed in storage behind the store's back. The store holds its table in memory, so any write
    // of this bucket would replace the word and reveal itself.
    StoredSettings::SetString("BUCKET_GAMEPLAYSUBMODULE", "sentinel");
    store->DoOnApplicationPause(true);
    store->SetInt("progress_manager_level", "", 2);
    // Coming back to the foreground does not save, even though the value 2 is waiting. The change
    // remains marked and goes out with the Save() below.
    store->DoOnApplicationPause(false);
    EXPECT_EQ(StoredSettings::GetString("BUCKET_GAMEPLAYSUBMODULE"), "sentinel");
    store->Save();
    EXPECT_EQ(StoredTable("BUCKET_GAMEPLAYSUBMODULE").at("progress_manager_level"), 2);
    EXPECT_NE(gameplay, "");
}

TEST_F(SaveDataTest, DeletingKeysMarksTheBucketOnlyWhenSomethingWentAway) {
    auto store = Start();
    store->SetInt("progress_manager_level", "", 5);
    // The pending write of 5 must survive this call. A delete that finds nothing may not mark the
    // bucket, but it may not clear an existing mark either.
    store->DeleteKey("upgrade_manager_upgrade", "Absent");  // a delete of an absent key after a write
    store->Save();
    EXPECT_EQ(StoredTable("BUCKET_GAMEPLAYSUBMODULE").at("progress_manager_level"), 5);

    // With the bucket saved and unmarked, the same empty delete is now tried alone, and the
    // sentinel shows that it causes no write.
    StoredSettings::SetString("BUCKET_GAMEPLAYSUBMODULE", "sentinel");
    store->DeleteKey("upgrade_manager_upgrade", "Absent");
    store->Save();
    EXPECT_EQ(StoredSettings::GetString("BUCKET_GAMEPLAYSUBMODULE"), "sentinel");

    store->DeleteKey("progress_manager_level", "");
    store->Save();
    // Deleting the last key leaves an entry holding an empty table; the entry itself is not
    // removed.
    EXPECT_TRUE(StoredTable("BUCKET_GAMEPLAYSUBMODULE").empty());

    store->SetBool("MUSIC_ENABLED", "", false);
    store->DeleteAll();
    // DeleteAll takes the stored entries away at once, without waiting for a save, and also drops
    // the value set just before it from memory.
    EXPECT_FALSE(StoredSettings::HasKey("BUCKET_GAMEPLAYSUBMODULE"));
    EXPECT_TRUE(store->GetBool("MUSIC_ENABLED", "", true));
    store->Save();
    // DeleteAll leaves every bucket marked as changed, so the next save writes an empty table for
    // each one, including buckets that had no entry before.
    for (const auto& bucket : store->GetBuckets()) EXPECT_TRUE(StoredTable(bucket->GetBucketKey()).empty());
}

// ------------------------------------------------------------ damaged storage

TEST_F(SaveDataTest, DamagedBucketKeepsWhatReadsSetsItsTextAsideAndTheOthersLoad) {
    // The last eight bytes of a gzip member are a 4-byte checksum and a 4-byte length. The
    // truncated case cuts six bytes, which touches only this trailer, so the compressed data is
    // whole and the value can still be read.
    const std::string gzipOfTable = TestGzip(R"({"MUSIC_ENABLED":0})");
    const std::string wrap = R"({"version":"0.0.1.0", "compressed":true, "data":")";
    const struct {
        const char* name;
        std::string stored;
        // True where the pair can be recovered despite the damage: the fault lies after the
        // wrapper, in or behind the gzip trailer, or later in the table than the first pair. False
        // where the damage comes before the value or there is no table at all.
        bool keepsTheValue;  // MUSIC_ENABLED = 0 still reads
    } cases[] = {
        {"not JSON", "{nope", false},
        {"truncated wrapper", HandMadeEntry(R"({"MUSIC_ENABLED":0})").substr(0, 30), false},
        {"text after the wrapper", HandMadeEntry(R"({"MUSIC_ENABLED":0})") + " x", true},
        {"a list", "[1, 2]", false},
        {"a string", "\"text\"", false},
        {"compressed not a boolean", R"({"compressed":"yes", "data":"x"})", false},
        {"no data", R"({"version":"0.0.1.0", "compressed":true})", false},
        {"data not a text", R"({"version":"0.0.1.0", "compressed":true, "data":12})", false},
        {"bad Base64", wrap + "@@@@\"}", false},
        {"Base64 of no gzip", wrap + engine::Base64::Encode(std::string_view("not gzip at all")) + "\"}", false},
        {"truncated gzip", wrap + engine::Base64::Encode(std::string_view(gzipOfTable).substr(0, gzipOfTable.size() - 6)) + "\"}", true},
        {"gzip with a bad checksum", [&] {
             std::string broken = gzipOfTable;
             // Counting from the end, bytes 1 to 4 are the length and bytes 5 to 8 the checksum,
             // so this alters one checksum byte. An XOR with a non-zero value is certain to change
             // it.
             broken[broken.size() - 5] ^= 0x55;
             return wrap + engine::Base64::Encode(std::string_view(broken)) + "\"}";
         }(), true},
        {"gzip with trailing bytes", wrap + engine::Base64::Encode(gzipOfTable + "junk") + "\"}", true},
        {"gzip of no JSON", HandMadeEntry("MUSIC_ENABLED=0"), false},
        {"gzip of a list", HandMadeEntry("[1, 2]"), false},
        {"gzip of a truncated table", HandMadeEntry(R"({"MUSIC_ENABLED":0, "SFX_)"), true},
        {"uncompressed table cut short", R"({"MUSIC_ENABLED":0, "SFX_ENA)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own first run, since the set-aside copy and the rewritten entry of
        // the case before would otherwise still be there.
        StoredSettings::DeleteAll();
        {
            auto first = Start();
            first->SetBool("haptic_enabled", "", false);
            first->SetInt("progress_manager_level", "", 7);
            first->Save();
        }
        // The damage is done between two runs. The earlier save did not write this bucket, and the
        // text under test is now its only entry.
        StoredSettings::SetString("Audio", c.stored);
        m_log.Clear();

        auto store = Start();
        // However many layers are broken, a damaged bucket gives one error in total, and that
        // error names its storage key in quotes.
        EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(m_log.CountContaining(engine::LogLevel::Error, "\"Audio\""), 1);
        // The stored value is 0, so a recovered value reads false and a lost one gives the default
        // true. That is why the expectation is the negated flag.
        EXPECT_EQ(store->GetBool("MUSIC_ENABLED", "", true), !c.keepsTheValue);
        // SFX_ENABLED never survives in these cases, so the table holds either the one recovered
        // pair or nothing.
        EXPECT_EQ(store->GetBucketForKey("MUSIC_ENABLED")->GetData().Size(), c.keepsTheValue ? 1u : 0u);
        EXPECT_FALSE(store->GetBool("haptic_enabled", "", true));  // the others load
        EXPECT_EQ(store->GetInt("progress_manager_level", "", 0), 7);

        // Saving without touching it keeps the damaged text where it is; the
        // first rewrite sets it aside, once.
        store->SetInt("progress_manager_level", "", 8);
        // Only the gameplay bucket changed, so the audio entry keeps its damaged text and no
        // set-aside copy is made yet.
        store->Save();
        EXPECT_EQ(StoredSettings::GetString("Audio"), c.stored);
        EXPECT_FALSE(StoredSettings::HasKey("Audio_damaged"));
        // The first change to the damaged bucket forces a rewrite. The old text must be copied to
        // the set-aside key, or this save would destroy the only copy of it.
        store->SetBool("SFX_ENABLED", "", false);
        store->Save();
        EXPECT_EQ(StoredSettings::GetString("Audio_damaged"), c.stored);
        // Replaces the copy with a marker. If the second rewrite set the entry aside again, it
        // would overwrite the marker.
        StoredSettings::SetString("Audio_damaged", "left alone");
        store->SetBool("SFX_ENABLED", "", true);
        store->Save();
        EXPECT_EQ(StoredSettings::GetString("Audio_damaged"), "left alone");

        m_log.Clear();
        auto next = Start();
        // The recovered pair has to be written along with the new one. The rewritten entry then
        // loads without any error.
        EXPECT_EQ(next->GetBool("MUSIC_ENABLED", "", true), !c.keepsTheValue);
        EXPECT_TRUE(next->GetBool("SFX_ENABLED", "", false));
        EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0);
    }
}

// A stray byte after the stored text, or a text cut short inside its data, must
// not cost the player the values that can still be read.
TEST_F(SaveDataTest, ValuesReadFromADamagedBucketSurviveItsNextWrite) {
    {
        auto store = Start();
        // Gives sixty different values, from 1 for index 0 to 414 for index 59, so a value read
        // back under the wrong key would be noticed.
        for (int i = 0; i < 60; ++i) store->SetInt("upgrade_manager_upgrade", "Upgrade" + std::to_string(i), i * 7 + 1);
        store->SetLong("simple_bank_money", "", 123'456'789'012'345);
        store->Save();
    }
    const std::string sound = StoredSettings::GetString("BUCKET_GAMEPLAYSUBMODULE");
    auto soundStore = Start();
    // A copy of the whole table, used as the reference for every case. The sixty upgrades and the
    // money make 61 entries.
    const TBCore::Utils::JsonTable written = soundStore->GetBucketForKey("simple_bank_money")->GetData();
    ASSERT_EQ(written.Size(), 61u);
    // The searched text is eight characters long, so the sum is the position of the first Base64
    // character.
    const std::size_t dataStart = sound.find("\"data\":\"") + 8;
    ASSERT_LT(dataStart, sound.size());

    const struct {
        const char* name;
        std::string stored;
        // When false, the case demands only that something is read. How many entries survive a cut
        // depends on where it falls in the compressed data, so no exact count is expected.
        bool readsAll;
    } cases[] = {
        {"a trailing byte", sound + "x", true},
        {"a trailing zero byte", sound + std::string(1, '\0'), true},
        {"cut after its data", sound.substr(0, sound.size() - 1), true},
        {"cut near the end of its data", sound.substr(0, sound.size() - 14), false},
        {"cut in the middle of its data", sound.substr(0, dataStart + (sound.size() - dataStart) / 2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoredSettings::SetString("BUCKET_GAMEPLAYSUBMODULE", c.stored);
        // Removes the copy left by the previous case, so the later check of the set-aside entry
        // can succeed only through this case's own write.
        StoredSettings::DeleteKey("BUCKET_GAMEPLAYSUBMODULE_damaged");
        m_log.Clear();
        // Declared outside the block because it must outlive the store it is read from. It is
        // compared again after the next start.
        TBCore::Utils::JsonTable read;
        {
            auto store = Start();
            EXPECT_EQ(m_log.CountContaining(engine::LogLevel::Error, "\"BUCKET_GAMEPLAYSUBMODULE\""), 1);
            read = store->GetBucketForKey("simple_bank_money")->GetData();
            if (c.readsAll) {
                EXPECT_EQ(read, written);
            } else {
                EXPECT_GT(read.Size(), 0u);
            }
            // Recovery may lose entries but must not invent or alter them: each pair read has to
            // exist in the reference with the same value. An entry cut in the middle must be left
            // out, not kept with a shortened value.
            for (const auto [key, value] : read) {
                const TBCore::Utils::JsonValue* original = written.Find(key);
                ASSERT_NE(original, nullptr) << key;
                EXPECT_EQ(value, *original) << key;  // nothing read is garbled
            }
            // Any change would do to mark the bucket. This key is not in the original table, so it
            // adds an entry and hides no recovered one.
            store->SetInt("progress_manager_level", "", 3);
            store->Save();
        }
        EXPECT_EQ(StoredSettings::GetString("BUCKET_GAMEPLAYSUBMODULE_damaged"), c.stored);
        m_log.Clear();
        auto next = Start();
        EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0);
        // The next run must hold exactly what was recovered plus the one new entry, so the rewrite
        // neither drops a recovered value nor brings back a lost one.
        TBCore::Utils::JsonTable expected = read;
        expected.Set("progress_manager_level", JsonValue(3));
        EXPECT_EQ(next->GetBucketForKey("simple_bank_money")->GetData(), expected);
    }
}

// The stored settings keep typed entries. An integer where the bucket's text should be cannot be
// loaded, so it is reported like damaged text and reads fall back to defaults.
TEST_F(SaveDataTest, EntryOfAnotherTypeUnderAStorageKeyIsDamage) {
    StoredSettings::SetInt("Audio", 5);
    auto store = Start();
    EXPECT_EQ(m_log.CountContaining(engine::LogLevel::Error, "\"Audio\""), 1);
    EXPECT_TRUE(store->GetBool("MUSIC_ENABLED", "", true));
    StoredSettings::SetString("Audio", "");
    m_log.Clear();
    // The returned store is destroyed at once, as only the messages logged during start-up matter
    // here.
    Start();
    EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0);  // an empty entry is a missing one
}

// Text without a wrapper is taken as the table directly, whether "compressed" is false or absent.
// Both forms load without an error.
TEST_F(SaveDataTest, UncompressedBucketTextIsTheTableItself) {
    StoredSettings::SetString("Audio", R"({"compressed":false, "MUSIC_ENABLED":0, "SFX_ENABLED":1})");
    StoredSettings::SetString("BUCKET_HAPTIC_MANAGER", R"({"haptic_enabled":0})");
    auto store = Start();
    EXPECT_FALSE(store->GetBool("MUSIC_ENABLED", "", true));
    EXPECT_TRUE(store->GetBool("SFX_ENABLED", "", false));
    EXPECT_FALSE(store->GetBool("haptic_enabled", "", true));
    EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0);

    store->SetBool("haptic_enabled", "", true);
    store->Save();
    // StoredTable insists on a wrapper with gzip data, so this also shows that a changed bucket
    // moves to the compressed form even if it was loaded from plain text.
    EXPECT_EQ(StoredTable("BUCKET_HAPTIC_MANAGER"), nlohmann::json::parse(R"({"haptic_enabled":1})"));
}

// The gzip format allows members to be joined end to end, and their contents are joined as well.
// The table is split in the middle, so a reader that stopped after the first member would lose
// SFX_ENABLED and find broken JSON.
TEST_F(SaveDataTest, GzipOfSeveralMembersLoads) {
    const std::string packed = TestGzip(R"({"MUSIC_ENABLED":0, )") + TestGzip(R"("SFX_ENABLED":0})");
    StoredSettings::SetString("Audio", R"({"version":"0.0.1.0", "compressed":true, "data":")" + engine::Base64::Encode(packed) + "\"}");
    auto store = Start();
    EXPECT_FALSE(store->GetBool("MUSIC_ENABLED", "", true));
    EXPECT_FALSE(store->GetBool("SFX_ENABLED", "", true));
    EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SaveDataTest, BucketThatCannotBeWrittenKeepsItsChangesAndTheOthersAreWritten) {
    auto store = Start();
    // Each pass wraps the list in another one, giving 601 nested lists. That is more than the
    // store will write, so saving this bucket fails.
    JsonValue deep = JsonValue::MakeList();
    for (int i = 0; i < 600; ++i) {
        std::vector<JsonValue> wrapper;
        wrapper.push_back(std::move(deep));
        deep = JsonValue::MakeList(std::move(wrapper));
    }
    // Goes directly to the bucket, since a nested list has no typed setter on the store. SetValue
    // takes the full key, with any sub-key already joined on.
    store->GetBucketForKey("vendor_id")->SetValue("vendor_id", std::move(deep));
    store->SetBool("MUSIC_ENABLED", "", false);
    store->SetFloat("progress_manager_level", "", std::numeric_limits<float>::quiet_NaN());  // no JSON form: written as null
    store->SetInt("upgrade_manager_upgrade", "Speed", 2);
    // One failing bucket makes the result false but does not end the save. The device bucket comes
    // first in order, so the later ones are written after the failure.
    EXPECT_FALSE(store->SaveToDisk());
    EXPECT_EQ(m_log.CountContaining(engine::LogLevel::Error, "\"BUCKET_DEVICE\""), 1);
    EXPECT_FALSE(StoredSettings::HasKey("BUCKET_DEVICE"));
    EXPECT_TRUE(store->GetBucketForKey("vendor_id")->NeedsSaveToDisk());  // tried again at the next save
    EXPECT_TRUE(StoredSettings::HasKey("Audio"));

    m_log.Clear();
    auto next = Start();
    EXPECT_FALSE(next->GetBool("MUSIC_ENABLED", "", true));
    // A stored null counts as no value, so the read gives the caller's default, and it does so
    // without logging an error.
    EXPECT_EQ(next->GetFloat("progress_manager_level", "", 7.0f), 7.0f);
    EXPECT_EQ(next->GetInt("upgrade_manager_upgrade", "Speed", 0), 2);
    EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0);
}

// ------------------------------------------------------------ typed reads

TEST_F(SaveDataTest, TypedReadsOfEachStoredKind) {
    // These defaults differ from every expected value in the table, so a read that fell back
    // cannot be mistaken for one that worked.
    const int NO_INT = -99;
    const float NO_FLOAT = -99.5f;
    const std::int64_t NO_LONG = -99;
    // Integer reads take only whole numbers in int range, and float reads take any number. 64-bit
    // reads take only text, since that is how they are stored, and text that is no valid 64-bit
    // number gives 0, not the default. Boolean reads look only at integers in int range, where 1
    // is true and the rest, such as 2, are false. Even a stored JSON boolean gives the default.
    const struct {
        const char* name;
        JsonValue stored;
        int asInt;
        float asFloat;
        std::int64_t asLong;
        const char* asString;
        bool asBool;  // the default is true
    } cases[] = {
        {"int 1", JsonValue(1), 1, 1.0f, NO_LONG, "default", true},
        {"int 0", JsonValue(0), 0, 0.0f, NO_LONG, "default", false},
        {"int 2", JsonValue(2), 2, 2.0f, NO_LONG, "default", false},
        {"float 2.5", JsonValue(2.5f), NO_INT, 2.5f, NO_LONG, "default", true},
        {"float 1.0", JsonValue(1.0f), NO_INT, 1.0f, NO_LONG, "default", true},
        {"64-bit in int range", JsonValue(std::int64_t{-2147483648LL}), std::numeric_limits<int>::min(), -2147483648.0f, NO_LONG,
         "default", false},
        {"64-bit beyond int", JsonValue(std::int64_t{5000000000LL}), NO_INT, 5e9f, NO_LONG, "default", true},
        {"double", JsonValue(0.5), NO_INT, 0.5f, NO_LONG, "default", true},
        {"decimal text", JsonValue("123456789012"), NO_INT, NO_FLOAT, 123456789012LL, "123456789012", true},
        {"negative text", JsonValue("-42"), NO_INT, NO_FLOAT, -42, "-42", true},
        {"text of no number", JsonValue("lots"), NO_INT, NO_FLOAT, 0, "lots", true},
        {"text beyond 64 bits", JsonValue("9223372036854775808"), NO_INT, NO_FLOAT, 0, "9223372036854775808", true},
        {"boolean", JsonValue(false), NO_INT, NO_FLOAT, NO_LONG, "default", true},
        {"absent value", JsonValue(), NO_INT, NO_FLOAT, NO_LONG, "default", true},
        {"list", JsonValue::MakeList({1}), NO_INT, NO_FLOAT, NO_LONG, "default", true},
    };
    auto store = Start();
    BucketBase* bucket = store->GetBucketForKey("upgrade_manager_upgrade");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The trailing X is the sub-key passed to the reads below. The value goes in under the
        // joined name, because the bucket knows nothing of sub-keys.
        bucket->SetValue("upgrade_manager_upgradeX", c.stored);
        EXPECT_EQ(store->GetInt("upgrade_manager_upgrade", "X", NO_INT), c.asInt);
        EXPECT_EQ(store->GetFloat("upgrade_manager_upgrade", "X", NO_FLOAT), c.asFloat);
        EXPECT_EQ(store->GetLong("upgrade_manager_upgrade", "X", NO_LONG), c.asLong);
        EXPECT_EQ(store->GetString("upgrade_manager_upgrade", "X", "default"), c.asString);
        EXPECT_EQ(store->GetBool("upgrade_manager_upgrade", "X", true), c.asBool);
    }
}

// Games often read a value every frame, so a value of the wrong kind is logged at the first read
// only. Here 2.5 cannot be read as an int, and each of the three reads still returns the default
// 4.
TEST_F(SaveDataTest, UnreadableValueIsReportedOncePerKey) {
    auto store = Start();
    store->SetFloat("progress_manager_level", "", 2.5f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(store->GetInt("progress_manager_level", "", 4), 4);
    EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(m_log.Contains("progress_manager_level"));
}

TEST_F(SaveDataTest, SubKeysFormOneKeyInsideTheBucket) {
    auto store = Start();
    store->SetInt("upgrade_manager_upgrade", "Speed", 3);
    EXPECT_EQ(store->GetInt("upgrade_manager_upgrade", "Speed", 0), 3);
    EXPECT_EQ(store->GetInt("upgrade_manager_upgrade", "", 0), 0);
    EXPECT_EQ(store->GetInt("upgrade_manager_upgrade", "Size", 0), 0);
    // A size of 1 shows that the reads above, which found nothing, added no entries. The single
    // key is the plain join of both parts, with no separator.
    const auto& data = store->GetBucketForKey("upgrade_manager_upgrade")->GetData();
    ASSERT_EQ(data.Size(), 1u);
    EXPECT_EQ(data.EntryAt(0).first, "upgrade_manager_upgradeSpeed");
    EXPECT_FALSE(store->GetBool("upgrade_purchased", "Speed", false));
}

TEST_F(SaveDataTest, UnregisteredKeysReadDefaultsAndWritesAreReported) {
    auto store = Start();
    EXPECT_EQ(store->GetInt("no_such_key", "", 7), 7);
    EXPECT_EQ(store->GetString("no_such_key", "sub", "d"), "d");
    EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0);  // reads say nothing

    store->SetInt("no_such_key", "", 1);
    store->DeleteKey("no_such_key", "");
    // The write and the delete log one error each. Unlike reads, they would lose the caller's
    // intent without a trace if they stayed silent.
    EXPECT_EQ(m_log.CountContaining(engine::LogLevel::Error, "no_such_key"), 2);
    EXPECT_EQ(store->GetInt("no_such_key", "", 7), 7);
    // A refused write must not mark some other bucket as changed, or the next save would rewrite
    // it for nothing.
    for (const auto& bucket : store->GetBuckets()) EXPECT_FALSE(bucket->NeedsSaveToDisk());
}

// Before falling back to the default, a read looks for a plain settings entry named after the
// registered key. Booleans are found there as the integers 0 and 1, and strings and floats under
// their own types.
TEST_F(SaveDataTest, EarlierStorageUnderTheRegisteredKeyIsReadWhenTheBucketLacksTheKey) {
    StoredSettings::SetInt("MUSIC_ENABLED", 0);
    StoredSettings::SetInt("SFX_ENABLED", 1);
    StoredSettings::SetString("vendor_id", "old-device");
    StoredSettings::SetFloat("while_away_time_stamp", 1.5f);
    StoredSettings::SetString("simple_bank_money", "500");
    auto store = Start();
    EXPECT_FALSE(store->GetBool("MUSIC_ENABLED", "", true));
    EXPECT_EQ(store->GetInt("MUSIC_ENABLED", "", 9), 0);
    EXPECT_TRUE(store->GetBool("SFX_ENABLED", "", false));
    EXPECT_EQ(store->GetString("vendor_id", "", ""), "old-device");
    EXPECT_EQ(store->GetFloat("while_away_time_stamp", "", 0), 1.5f);
    EXPECT_EQ(store->GetLong("simple_bank_money", "", 0), 0);  // 64-bit reads have no such fallback
    EXPECT_EQ(store->GetInt("MUSIC_ENABLED", "Sub", 9), 0);   // the entry is under the registered key alone

    // The plain entry still holds 0 at this point. The true read below therefore comes from the
    // bucket, which is searched first.
    store->SetBool("MUSIC_ENABLED", "", true);  // once the bucket holds the key, it wins
    EXPECT_TRUE(store->GetBool("MUSIC_ENABLED", "", false));
}

TEST_F(SaveDataTest, ListsAndDictionariesAreStoredAsText) {
    {
        auto store = Start();
        store->SetList<int>("upgrade_manager_upgrade", "Levels", {1, 2, 3});
        store->SetList<std::string>("upgrade_manager_upgrade", "Names", {"a", "b \"c\""});
        // The value 2.0 is whole and is written as 2, so the element reader must accept an integer
        // when asked for a float.
        store->SetDictionary<std::string, float>("upgrade_manager_upgrade", "Costs", {{"x", 0.5f}, {"y", 2.0f}});
        store->Save();
    }
    auto store = Start();
    EXPECT_EQ(store->GetList<int>("upgrade_manager_upgrade", "Levels"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(store->GetList<std::string>("upgrade_manager_upgrade", "Names"), (std::vector<std::string>{"a", "b \"c\""}));
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma between the template arguments.
    EXPECT_EQ((store->GetDictionary<std::string, float>("upgrade_manager_upgrade", "Costs")),
              (std::map<std::string, float>{{"x", 0.5f}, {"y", 2.0f}}));
    // An absent list and an unreadable one both come back empty. They differ in the log: absence
    // is silent, while the broken text below counts as one error.
    EXPECT_TRUE(store->GetList<int>("upgrade_manager_upgrade", "Missing").empty());
    EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0);

    store->SetString("upgrade_manager_upgrade", "Broken", "{not a list");
    EXPECT_TRUE(store->GetList<int>("upgrade_manager_upgrade", "Broken").empty());
    EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 1);
}

TEST_F(SaveDataTest, ListAndDictionaryRecordsOfEitherNameReadAndSurviveTheNextWrite) {
    {
        auto store = Start();
        // Writes use the names "savedList", "key" and "value", while reads also accept the older
        // "items", "keys" and "values" used in the records below.
        store->SetList<int>("upgrade_manager_upgrade", "New", {5, 6});
        store->SetDictionary<std::string, int>("upgrade_manager_upgrade", "NewCosts", {{"a", 1}});
        // Records as an earlier version wrote them.
        store->SetString("upgrade_manager_upgrade", "Old", R"({"items":[1,2,3]})");
        store->SetString("upgrade_manager_upgrade", "OldCosts", R"({"keys":["x","y"],"values":[0.5,2]})");
        store->Save();
    }
    const nlohmann::json table = StoredTable("BUCKET_GAMEPLAYSUBMODULE");
    // A list is held in the table as a string containing JSON, so the member has to be fetched as
    // text and parsed a second time.
    EXPECT_EQ(nlohmann::json::parse(table.at("upgrade_manager_upgradeNew").get<std::string>()),
              nlohmann::json::parse(R"({"savedList":[5,6]})"));
    EXPECT_EQ(nlohmann::json::parse(table.at("upgrade_manager_upgradeNewCosts").get<std::string>()),
              nlohmann::json::parse(R"({"key":["a"],"value":[1]})"));

    auto store = Start();
    EXPECT_EQ(store->GetList<int>("upgrade_manager_upgrade", "New"), (std::vector<int>{5, 6}));
    EXPECT_EQ(store->GetList<int>("upgrade_manager_upgrade", "Old"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ((store->GetDictionary<std::string, int>("upgrade_manager_upgrade", "NewCosts")), (std::map<std::string, int>{{"a", 1}}));
    EXPECT_EQ((store->GetDictionary<std::string, float>("upgrade_manager_upgrade", "OldCosts")),
              (std::map<std::string, float>{{"x", 0.5f}, {"y", 2.0f}}));
    EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0);

    // Read and written back, an old record takes the present names and keeps its values.
    store->SetList<int>("upgrade_manager_upgrade", "Old", store->GetList<int>("upgrade_manager_upgrade", "Old"));
    store->Save();
    auto next = Start();
    EXPECT_EQ(next->GetList<int>("upgrade_manager_upgrade", "Old"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(next->GetString("upgrade_manager_upgrade", "Old"), R"({"savedList":[1,2,3]})");
    // This record was never set again. The rewrite of its bucket carried its text along, and it
    // can still be read under the older names.
    EXPECT_EQ((next->GetDictionary<std::string, float>("upgrade_manager_upgrade", "OldCosts")),
              (std::map<std::string, float>{{"x", 0.5f}, {"y", 2.0f}}));
}

TEST_F(SaveDataTest, DictionaryFailingPartWayGivesThePairsReadBeforeTheFault) {
    {
        auto store = Start();
        // The third value cannot be read as an int. Reading stops there, so "c" is left out and so
        // is "d", although its own value 4 would be readable.
        store->SetString("upgrade_manager_upgrade", "Costs", R"({"key":["a","b","c","d"],"value":[1,2,"three",4]})");
        store->Save();
    }
    auto store = Start();
    const std::map<std::string, int> readSoFar{{"a", 1}, {"b", 2}};
    EXPECT_EQ((store->GetDictionary<std::string, int>("upgrade_manager_upgrade", "Costs")), readSoFar);
    // The message names the joined key, so the log points at the exact entry in the table.
    EXPECT_EQ(m_log.CountContaining(engine::LogLevel::Error, "upgrade_manager_upgradeCosts"), 1);

    // The pairs read, written back, are all there after the next write.
    store->SetDictionary<std::string, int>("upgrade_manager_upgrade", "Costs",
                                           store->GetDictionary<std::string, int>("upgrade_manager_upgrade", "Costs"));
    store->Save();
    auto next = Start();
    EXPECT_EQ((next->GetDictionary<std::string, int>("upgrade_manager_upgrade", "Costs")), readSoFar);
}

// ------------------------------------------------------------ use statistics

TEST_F(SaveDataTest, UseStatisticsCountBootsSessionsAndForegroundTime) {
    {
        auto store = Start();
        UseStatsManager stats;
        // The store must be initialised first, because this call reads the earlier counters from
        // it and writes the new ones into it.
        stats.Initialise(*store);
        EXPECT_EQ(store->GetLong("stats_install_time", "", 0), START_TIME);
        EXPECT_EQ(store->GetInt("stats_boot_count", "", 0), 1);
        EXPECT_EQ(store->GetInt("stats_boot_count_this_version", "", -1), 0);  // restarted: a new version
        EXPECT_EQ(store->GetString("current_install_version", "", ""), "0.0.1.0");
        EXPECT_EQ(store->GetString("original_install_version", "", ""), "0.0.1.0");

        engine::Clock::Advance(5000);
        // The statistics are paused before the store. The store saves during its own pause, so in
        // the reverse order the session time would miss that save.
        stats.DoOnApplicationPause(true);
        store->DoOnApplicationPause(true);
        EXPECT_EQ(store->GetLong("stats_session_finished_time_stamp", "", 0), START_TIME + 5000);
        EXPECT_EQ(store->GetLong("accumulative_session_time", "", 0), 5000);

        engine::Clock::Advance(1000);
        stats.DoOnApplicationPause(true);  // a repeated pause adds no background time
        EXPECT_EQ(store->GetLong("accumulative_session_time", "", 0), 5000);

        engine::Clock::Advance(60000);
        // A session is counted on coming back to the foreground, and the time counting starts
        // again from here. The 61000 milliseconds since the first pause are left out of the total.
        stats.DoOnApplicationPause(false);
        EXPECT_EQ(store->GetInt("stats_session_count", "", 0), 1);
        EXPECT_EQ(store->GetInt("stats_session_count_this_version", "", 0), 1);
        engine::Clock::Advance(2000);
        // The getter adds the running stretch to the saved total, 5000 + 2000. The store's own
        // value catches up only at the next pause.
        EXPECT_EQ(stats.GetAccumulativeSessionTime(), 7000);
        stats.DoOnApplicationPause(true);
        EXPECT_EQ(store->GetLong("accumulative_session_time", "", 0), 7000);
        stats.RecordANewPlay();
        EXPECT_EQ(stats.GetGamesPlayedThisBoot(), 1);
        EXPECT_EQ(stats.GetTotalNumberOfPlays(), 1);
        store->DoOnApplicationQuit();
    }
    // Together with the 68000 milliseconds already passed, this is a little over two days, and the
    // day count drops the remainder.
    engine::Clock::Advance(UseStatsManager::MILLISECONDS_PER_DAY * 2);
    auto store = Start();
    UseStatsManager stats;
    stats.Initialise(*store);
    EXPECT_EQ(stats.GetInstallTime(), START_TIME);
    EXPECT_EQ(stats.GetBootCount(), 2);
    // The first boot of a version sets this counter to 0 and later boots add one, so it stays one
    // behind the total when the version has not changed.
    EXPECT_EQ(stats.GetBootCountThisVersion(), 1);
    // Still 1 after the second start: starting the game adds a boot but not a session.
    EXPECT_EQ(stats.GetSessionCount(), 1);
    EXPECT_EQ(stats.GetDaysSinceInstall(), 2);
    // This counter belongs to the manager object and starts again with each run, while the total
    // number of plays is kept in the store.
    EXPECT_EQ(stats.GetGamesPlayedThisBoot(), 0);
}

TEST_F(SaveDataTest, UseStatisticsRestartVersionCountersWhenTheVersionChanged) {
    {
        auto store = Start();
        store->SetString("current_install_version", "", "0.0.0.9");
        store->SetString("original_install_version", "", "0.0.0.9");
        store->SetInt("stats_boot_count", "", 10);
        store->SetInt("stats_boot_count_this_version", "", 10);
        store->SetInt("stats_session_count_this_version", "", 4);
        store->SetLong("stats_install_time", "", 1234);
        store->Save();
    }
    auto store = Start();
    UseStatsManager stats;
    stats.Initialise(*store);
    // The total goes from 10 to 11, while the per-version count falls from 10 to 0, since the boot
    // that finds a new version is itself not counted there.
    EXPECT_EQ(stats.GetBootCount(), 11);
    EXPECT_EQ(stats.GetBootCountThisVersion(), 0);
    EXPECT_EQ(stats.GetSessionCountThisVersion(), 0);
    EXPECT_EQ(stats.GetInstallTime(), 1234);
    EXPECT_EQ(store->GetString("current_install_version", "", ""), "0.0.1.0");
    EXPECT_EQ(store->GetString("original_install_version", "", ""), "0.0.0.9");
}

TEST_F(SaveDataTest, UseStatisticsCountersStopAtTheirLimitInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();
    {
        auto store = Start();
        // Must match the running version. Otherwise Initialise would reset the per-version boot
        // counter to 0 and its limit would not be tested.
        store->SetString("current_install_version", "", "0.0.1.0");
        for (const char* key : {"stats_boot_count", "stats_boot_count_this_version", "stats_session_count", "total_number_of_plays"})
            store->SetInt(key, "", kMax);
        // Leaves room for only 10 more milliseconds. The 5000 added below would overflow a signed
        // 64-bit sum, which is undefined behaviour in C++, so the total has to stop at the
        // maximum.
        store->SetLong("accumulative_session_time", "", kLongMax - 10);
        // Subtracting the lowest 64-bit value from the current time also goes past the maximum, so
        // the time since install must be limited in the same way.
        store->SetLong("stats_install_time", "", std::numeric_limits<std::int64_t>::min());
        store->Save();
    }
    auto store = Start();
    UseStatsManager stats;
    stats.Initialise(*store);
    engine::Clock::Advance(5000);
    // The pause adds the foreground time and the return adds a session, so each counter at its
    // limit is pushed once more before the checks.
    stats.DoOnApplicationPause(true);
    stats.DoOnApplicationPause(false);
    stats.RecordANewPlay();
    EXPECT_EQ(stats.GetBootCount(), kMax);
    EXPECT_EQ(stats.GetBootCountThisVersion(), kMax);
    EXPECT_EQ(stats.GetSessionCount(), kMax);
    EXPECT_EQ(stats.GetTotalNumberOfPlays(), kMax);
    EXPECT_EQ(store->GetLong("accumulative_session_time", "", 0), kLongMax);
    EXPECT_EQ(stats.GetAccumulativeSessionTime(), kLongMax);
    EXPECT_EQ(stats.GetTimeSinceInstallMilliseconds(), kLongMax);
}

}  // namespace
