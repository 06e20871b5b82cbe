/*
 * Checks that typed settings held in memory reach their store through a save or a close, and come
 * back after a restart, a killed process or a damaged file. StoredSettings is state shared by the
 * whole process, so the fixture closes it before and after each test. The file tests open it on a
 * temporary folder, change values, close, reopen and compare, often counting the error lines
 * logged on the way. Raw SQL, overwritten bytes and forked children change the file from outside,
 * while TestSettingsStore stands in where a write must fail on demand. The last tests cover how
 * the data folder is chosen.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/stored_settings.h"
#include "platform/storage/test_settings_store.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::SettingsMap;
using engine::StoredSettings;
using engine::TestSettingsStore;

namespace {

// A file that can't be opened reads as an empty string, not as a failure. Binary mode and
// iterators keep zero bytes, which the damaged databases contain.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The stream closes at the end of the function, so the bytes have left its buffer before a
    // caller opens the same file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on a database file directly, as another program would.
void ExecSql(const std::string& dbPath, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before SQLite's buffer is freed, and the connection is closed before
    // the assertion can return, so a failed statement leaves no open handle on the database.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Waits for a forked child and tells whether it exited with status 0.
bool ChildSucceeded(pid_t pid) {
    // A child ended by a signal has no exit status, so WIFEXITED has to be checked before
    // WEXITSTATUS means anything.
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests provoke error lines on purpose. They are checked through LogCapture, so
        // the console stays quiet until TearDown.
        engine::Log::SetConsoleEnabled(false);
        // Starts from an empty memory with no store open, whatever ran before in this process.
        StoredSettings::Close();
    }
    void TearDown() override {
        StoredSettings::Close();
        engine::Log::SetConsoleEnabled(true);
    }
};

TEST_F(StoredSettingsTest, MemoryOnlyWithoutOpen) {
    EXPECT_FALSE(StoredSettings::IsOpen());
    StoredSettings::SetInt("lives", 3);
    StoredSettings::SetFloat("volume", 0.25f);
    StoredSettings::SetString("name", "box");
    EXPECT_EQ(StoredSettings::GetInt("lives"), 3);
    EXPECT_EQ(StoredSettings::GetFloat("volume"), 0.25f);
    EXPECT_EQ(StoredSettings::GetString("name"), "box");
    EXPECT_EQ(StoredSettings::GetInt("missing", 7), 7);
    EXPECT_EQ(StoredSettings::GetString("missing", "none"), "none");

    StoredSettings::SetInt("lives", 4);  // overwrite, and change of type
    StoredSettings::SetString("volume", "loud");
    EXPECT_EQ(StoredSettings::GetInt("lives"), 4);
    // The key now holds text, so the float read gives its default: the old 0.25 must not linger
    // under the same key.
    EXPECT_EQ(StoredSettings::GetFloat("volume", -1.0f), -1.0f);
    EXPECT_EQ(StoredSettings::GetString("volume"), "loud");

    StoredSettings::DeleteKey("lives");
    EXPECT_FALSE(StoredSettings::HasKey("lives"));
    EXPECT_TRUE(StoredSettings::HasKey("name"));
    StoredSettings::DeleteAll();
    EXPECT_FALSE(StoredSettings::HasKey("name"));

    StoredSettings::SetInt("kept", 1);
    StoredSettings::Save();  // nothing to write to
    // With no store open, a save still clears the pending mark, while the value itself stays
    // readable in memory.
    EXPECT_FALSE(StoredSettings::HasUnsavedChanges());
    EXPECT_EQ(StoredSettings::GetInt("kept"), 1);
    StoredSettings::Close();  // forgets memory
    EXPECT_FALSE(StoredSettings::HasKey("kept"));
}

TEST_F(StoredSettingsTest, ReadOfAnotherTypeGivesTheDefault) {
    testsupport::TempFolder dir("storage");
    StoredSettings::Open(dir.path());
    StoredSettings::SetInt("i", 5);
    StoredSettings::SetFloat("f", 2.5f);
    // The text would parse as a number, so the reads below also show that nothing is converted
    // between types.
    StoredSettings::SetString("s", "12");

    // Checked before and after a restart: the type is stored with the value.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reopening");
        EXPECT_EQ(StoredSettings::GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(StoredSettings::GetString("i", "d"), "d");
        EXPECT_EQ(StoredSettings::GetInt("f", -1), -1);
        EXPECT_EQ(StoredSettings::GetString("f", "d"), "d");
        EXPECT_EQ(StoredSettings::GetInt("s", -1), -1);
        EXPECT_EQ(StoredSettings::GetFloat("s", -1.0f), -1.0f);
        EXPECT_EQ(StoredSettings::GetInt("i"), 5);
        EXPECT_EQ(StoredSettings::GetFloat("f"), 2.5f);
        EXPECT_EQ(StoredSettings::GetString("s"), "12");
        // No Save comes before this, so the second pass has values to read only because Close
        // writes them. That pass checks what the file gave back, not what was set.
        StoredSettings::Close();
        StoredSettings::Open(dir.path());
    }
}

TEST_F(StoredSettingsTest, ValuesSurviveCloseAndReopen) {
    testsupport::TempFolder dir("storage");
    // The length is given because a string built from the literal alone would end at the zero byte
    // and hold just "a".
    const std::string withNul("a\0b", 3);
    const std::string bigText(100000, 'x');
    {
        LogCapture capture;
        StoredSettings::Open(dir.path());
        ASSERT_TRUE(StoredSettings::IsOpen());
        EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    }
    StoredSettings::SetInt("min", INT_MIN);
    StoredSettings::SetInt("max", INT_MAX);
    // This rounds to the smallest positive float, which becomes zero wherever subnormal numbers
    // are flushed.
    StoredSettings::SetFloat("tiny", 1e-45f);
    // The later comparison is exact, so the stored form must keep every bit of the float. A short
    // decimal such as 0.333333 would fail it.
    StoredSettings::SetFloat("third", 1.0f / 3.0f);
    StoredSettings::SetFloat("inf", INFINITY);
    // SQLite turns a NaN bound as a double into NULL, so this value needs its own check. It equals
    // nothing, itself included, hence isnan when it is read back.
    StoredSettings::SetFloat("nan", NAN);
    StoredSettings::SetString("empty", "");
    StoredSettings::SetString("unicode", "Ébène ✓ 箱");
    StoredSettings::SetString("nul", withNul);
    StoredSettings::SetString("big", bigText);
    // A statement built by pasting the key into SQL would break at the quotes or lose the rest to
    // the comment mark.
    StoredSettings::SetString("key with 'quotes'; --", "v");
    StoredSettings::SetInt("deleted", 1);
    StoredSettings::SetInt("overwritten", 1);
    StoredSettings::Save();
    EXPECT_FALSE(StoredSettings::HasUnsavedChanges());
    // Both keys already have rows from the save above, so the close has to remove one row and
    // change the type as well as the value of the other.
    StoredSettings::DeleteKey("deleted");
    StoredSettings::SetString("overwritten", "now text");
    EXPECT_TRUE(StoredSettings::HasUnsavedChanges());
    StoredSettings::Close();  // saves the last changes

    EXPECT_TRUE(fs::exists(dir.file("settings.db")));
    StoredSettings::Open(dir.path());
    EXPECT_EQ(StoredSettings::GetInt("min"), INT_MIN);
    EXPECT_EQ(StoredSettings::GetInt("max"), INT_MAX);
    EXPECT_EQ(StoredSettings::GetFloat("tiny"), 1e-45f);
    EXPECT_EQ(StoredSettings::GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(StoredSettings::GetFloat("inf"), INFINITY);
    EXPECT_TRUE(std::isnan(StoredSettings::GetFloat("nan")));
    EXPECT_TRUE(StoredSettings::HasKey("empty"));
    // The default differs from the stored value, so an empty string that was saved can be told
    // from a missing key.
    EXPECT_EQ(StoredSettings::GetString("empty", "d"), "");
    EXPECT_EQ(StoredSettings::GetString("unicode"), "Ébène ✓ 箱");
    EXPECT_EQ(StoredSettings::GetString("nul"), withNul);
    EXPECT_EQ(StoredSettings::GetString("big"), bigText);
    EXPECT_EQ(StoredSettings::GetString("key with 'quotes'; --"), "v");
    EXPECT_FALSE(StoredSettings::HasKey("deleted"));
    EXPECT_EQ(StoredSettings::GetString("overwritten"), "now text");
    EXPECT_EQ(StoredSettings::GetInt("overwritten", -1), -1);
}

TEST_F(StoredSettingsTest, DeleteAllThenSetsAreSavedTogether) {
    testsupport::TempFolder dir("storage");
    StoredSettings::Open(dir.path());
    StoredSettings::SetInt("a", 1);
    StoredSettings::SetInt("b", 2);
    StoredSettings::Save();
    // The rows for a and b are already in the file, so clearing memory alone would bring them back
    // on reopening. The value set next must outlive the deletion, which means the deletion has to
    // be written first.
    StoredSettings::DeleteAll();
    StoredSettings::SetInt("c", 3);
    StoredSettings::Close();

    StoredSettings::Open(dir.path());
    EXPECT_FALSE(StoredSettings::HasKey("a"));
    EXPECT_FALSE(StoredSettings::HasKey("b"));
    EXPECT_EQ(StoredSettings::GetInt("c"), 3);
}

TEST_F(StoredSettingsTest, SaveWritesOnlyWhatChanged) {
    testsupport::TempFolder dir("storage");
    StoredSettings::Open(dir.path());
    StoredSettings::SetInt("untouched", 1);
    StoredSettings::SetInt("changed", 1);
    StoredSettings::SetInt("removed", 1);
    StoredSettings::Save();

    // Another writer changes rows behind our back; a save that rewrote
    // everything from memory would undo its changes to "untouched".
    ExecSql(dir.file("settings.db"), "UPDATE settings SET value = 99 WHERE key IN ('untouched', 'changed', 'removed')");
    // The update above could only succeed because the open settings hold no lock on the file
    // between saves.
    StoredSettings::SetInt("changed", 2);
    StoredSettings::DeleteKey("removed");
    StoredSettings::Save();
    StoredSettings::Save();  // nothing left to write
    StoredSettings::Close();

    StoredSettings::Open(dir.path());
    // Memory held 1 until the close, so 99 can only come from the file, where neither save touched
    // this row.
    EXPECT_EQ(StoredSettings::GetInt("untouched"), 99);
    EXPECT_EQ(StoredSettings::GetInt("changed"), 2);
    EXPECT_FALSE(StoredSettings::HasKey("removed"));
}

TEST_F(StoredSettingsTest, AnotherProcessSeesWhatWasSavedOnly) {
    testsupport::TempFolder dir("storage");
    // The fork comes before this test opens any database, because an SQLite connection must not be
    // carried into a child process. The parent opens the folder only after the child has ended.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        StoredSettings::Open(dir.path());
        StoredSettings::SetInt("level", 12);
        StoredSettings::SetFloat("volume", 0.75f);
        StoredSettings::SetString("bucket", "eyJ2IjoxfQ==");
        StoredSettings::Save();
        StoredSettings::SetInt("unsaved", 1);  // the process dies before saving this
        // _exit skips static destructors and exit handlers, so nothing gets a chance to save the
        // last value on the way out. The status tells the parent whether the database had opened.
        _exit(StoredSettings::IsOpen() ? 0 : 1);
    }
    ASSERT_TRUE(ChildSucceeded(pid));

    LogCapture capture;
    StoredSettings::Open(dir.path());
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_EQ(StoredSettings::GetInt("level"), 12);
    EXPECT_EQ(StoredSettings::GetFloat("volume"), 0.75f);
    EXPECT_EQ(StoredSettings::GetString("bucket"), "eyJ2IjoxfQ==");
    EXPECT_FALSE(StoredSettings::HasKey("unsaved"));
}

// A child saves a growing counter as fast as it can and reports each committed
// value through a pipe; it is killed at a random moment, maybe in the middle of
// a commit. The database must open cleanly and hold the last reported value or
// the one after it (committed, but killed before reporting), never a mix.
TEST_F(StoredSettingsTest, KilledWhileSavingKeepsTheLastCommittedState) {
    std::random_device device;
    // The seed changes with each run so that the kills fall in different places. The trace prints
    // it with a failure.
    const unsigned seed = device();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 rng(seed);

    for (int round = 0; round < 3; ++round) {
        testsupport::TempFolder dir("storage");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            StoredSettings::Open(dir.path());
            for (int i = 1; i < 1000000; ++i) {
                // All three entries are derived from i, so a commit that was only partly kept
                // shows up as entries that disagree. The text also changes length: 13 gives "13"
                // and 3000 marks, 14 gives "14" and none.
                StoredSettings::SetInt("counter", i);
                StoredSettings::SetString("copy", std::to_string(i) + std::string(static_cast<size_t>(i % 7) * 500, '#'));
                StoredSettings::SetFloat("half", static_cast<float>(i) / 2.0f);
                StoredSettings::Save();
                // The value is reported only after Save returns, so each number in the pipe stands
                // for a finished commit. A write this small to a pipe isn't split, so the parent
                // never reads half a number.
                if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
            }
            _exit(0);
        }
        // The parent must give up its write end. Otherwise the read loop after the kill would
        // never see the end of the pipe and would wait forever.
        close(fds[1]);

        // Waiting for at least one report ensures that there is a committed state to find,
        // whatever the delay that follows.
        const int waitFor = std::uniform_int_distribution<int>(1, 15)(rng);
        int last = 0;
        int value = 0;
        while (last < waitFor && read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
        // Up to three milliseconds of extra delay spread the kill over different moments of a
        // save.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // A child that left through _exit wasn't interrupted, and the round would prove nothing
        // about a kill.
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
        // The loop above has emptied the pipe by now, so last is the final commit the child
        // reported, not just the one the parent had reached before the kill.
        close(fds[0]);
        ASSERT_GE(last, 1);

        LogCapture capture;
        StoredSettings::Open(dir.path());
        EXPECT_EQ(capture.Count(LogLevel::Error), 0);
        // If the last report was 41, the file holds 41, or 42 when the kill fell between the
        // commit and its report.
        const int stored = StoredSettings::GetInt("counter", -1);
        EXPECT_TRUE(stored == last || stored == last + 1) << "stored " << stored << ", last reported " << last;
        const std::string copy = StoredSettings::GetString("copy");
        EXPECT_TRUE(copy == std::to_string(stored) + std::string(static_cast<size_t>(stored % 7) * 500, '#'))
            << "counter " << stored << " but copy begins " << copy.substr(0, 10) << " (" << copy.size() << " bytes)";
        // Halving is exact for whole numbers of this size in a float, so equality is a fair test.
        EXPECT_EQ(StoredSettings::GetFloat("half"), static_cast<float>(stored) / 2.0f);
        EXPECT_FALSE(fs::exists(dir.file("settings.db.corrupt")));
        StoredSettings::Close();
    }
}

// Builds a real settings database with enough rows to span several pages.
void MakeLargeDatabase(const std::string& folder) {
    // Going through StoredSettings gives the file its real table. The 300 values alone take 60,000
    // bytes, more than 14 pages of 4096. The close at the end matters too, since callers damage
    // the file straight afterwards.
    StoredSettings::Open(folder);
    for (int i = 0; i < 300; ++i) StoredSettings::SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    StoredSettings::Close();
}

TEST_F(StoredSettingsTest, UnreadableDatabaseIsMovedAsideAndStartsEmpty) {
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so the folder and the
        // database path come in as arguments.
        void (*damage)(const std::string& folder, const std::string& db);
    };
    const Case cases[] = {
        {"text instead of a database", [](const std::string&, const std::string& db) { WriteFile(db, "this is not a database\n"); }},
        {"random bytes", [](const std::string&, const std::string& db) {
             std::string bytes(8192, '\0');
             // The fixed seed gives the same bytes on every run.
             std::mt19937 rng(7);
             for (char& c : bytes) c = static_cast<char>(rng());
             WriteFile(db, bytes);
         }},
        {"pages overwritten", [](const std::string& folder, const std::string& db) {
             MakeLargeDatabase(folder);
             std::string bytes = ReadFile(db);
             // Makes sure that the range overwritten next, bytes 4096 to 16383, lies well inside
             // the file. These are the second to fourth pages. The first page with the header
             // stays whole, so the damage lies beyond what a look at the header would find.
             ASSERT_GT(bytes.size(), 5u * 4096u);
             for (size_t i = 4096; i < 4u * 4096u; ++i) bytes[i] = static_cast<char>(0xA5);
             WriteFile(db, bytes);
         }},
        {"truncated", [](const std::string& folder, const std::string& db) {
             MakeLargeDatabase(folder);
             // Cuts the file inside its second page, leaving an intact header that describes more
             // pages than are there.
             fs::resize_file(db, 4096 + 1000);
         }},
        {"table of another shape", [](const std::string&, const std::string& db) {
             // This is a sound SQLite file whose table merely has other columns, so detecting it
             // takes more than an integrity check.
             ExecSql(db, "CREATE TABLE settings (name TEXT, data BLOB); INSERT INTO settings VALUES ('x', 'y')");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder dir("storage");
        const std::string db = dir.file("settings.db");
        c.damage(dir.path(), db);
        // Read before Open, which moves the file away from this path.
        const std::string damaged = ReadFile(db);

        LogCapture capture;
        StoredSettings::Open(dir.path());
        EXPECT_EQ(capture.Count(LogLevel::Error), 1);
        EXPECT_EQ(capture.CountContaining(LogLevel::Error, "settings.db.corrupt"), 1);
        // The single error is also the only line of any level, so the recovery adds no other
        // messages.
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(StoredSettings::IsOpen());
        EXPECT_FALSE(StoredSettings::HasKey("key0"));
        EXPECT_FALSE(StoredSettings::HasKey("x"));
        // The file set aside must match byte for byte, so nothing may be written into the damaged
        // database before it is moved.
        EXPECT_EQ(ReadFile(dir.file("settings.db.corrupt")), damaged);

        // The fresh database works normally.
        StoredSettings::SetInt("fresh", 1);
        StoredSettings::Close();
        StoredSettings::Open(dir.path());
        EXPECT_EQ(StoredSettings::GetInt("fresh"), 1);
        // The capture has been running since before the first open, so a count still at one means
        // that the second open found a healthy file.
        EXPECT_EQ(capture.Count(LogLevel::Error), 1);
        StoredSettings::Close();
    }
}

TEST_F(StoredSettingsTest, MalformedRowsAreSkippedWithOneErrorLine) {
    testsupport::TempFolder dir("storage");
    StoredSettings::Open(dir.path());
    StoredSettings::SetInt("good", 1);
    StoredSettings::SetString("text", "ok");
    StoredSettings::Close();
    // Each row breaks one rule: an unknown type name, a value of the wrong kind or one out of
    // range. 4294967296 is 2 to the power 32 and would become 0 if cut to 32 bits, and 1e300 is
    // far above the largest float. Type names are matched with their case.
    ExecSql(dir.file("settings.db"),
            "INSERT INTO settings VALUES ('bad type', 'bool', 1);"
            "INSERT INTO settings VALUES ('int as text', 'int', 'seven');"
            "INSERT INTO settings VALUES ('int too big', 'int', 4294967296);"
            "INSERT INTO settings VALUES ('float too big', 'float', 1e300);"
            "INSERT INTO settings VALUES ('string as int', 'string', 5);"
            "INSERT INTO settings VALUES ('type in capitals', 'INT', 5);");

    LogCapture capture;
    StoredSettings::Open(dir.path());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("6 malformed"));
    EXPECT_EQ(StoredSettings::GetInt("good"), 1);
    EXPECT_EQ(StoredSettings::GetString("text"), "ok");
    for (const char* key : {"bad type", "int as text", "int too big", "float too big", "string as int", "type in capitals"})
        EXPECT_FALSE(StoredSettings::HasKey(key)) << key;
    // Bad rows cost only themselves. The database stays in place, unlike one that can't be read at
    // all.
    EXPECT_FALSE(fs::exists(dir.file("settings.db.corrupt")));

    // Overwriting or deleting a malformed entry repairs the file.
    StoredSettings::SetInt("bad type", 2);
    // HasKey already says false for this key, yet the deletion must still reach the file. Of the
    // six bad rows one is overwritten and one deleted, which gives the four counted below.
    StoredSettings::DeleteKey("int as text");
    StoredSettings::Close();
    capture.Clear();
    StoredSettings::Open(dir.path());
    EXPECT_TRUE(capture.Contains("4 malformed"));
    EXPECT_EQ(StoredSettings::GetInt("bad type"), 2);
}

TEST_F(StoredSettingsTest, FolderThatCannotBeCreatedKeepsMemoryOnly) {
    testsupport::TempFolder dir("storage");
    WriteFile(dir.file("plain_file"), "x");
    LogCapture capture;
    // A path below a regular file can't become a folder, whatever rights the user running the test
    // has.
    StoredSettings::Open(dir.file("plain_file") + "/sub");
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_FALSE(StoredSettings::IsOpen());
    StoredSettings::SetInt("a", 1);
    StoredSettings::Save();
    EXPECT_EQ(StoredSettings::GetInt("a"), 1);
}

TEST_F(StoredSettingsTest, AFailedSaveKeepsEveryChangeForTheNextOne) {
    auto owned = std::make_unique<TestSettingsStore>(SettingsMap{{"kept", 1}, {"gone", 2}, {"old", std::string("text")}});
    // Ownership goes to StoredSettings in the next call. This pointer only looks on, and is used
    // while that store remains open.
    TestSettingsStore* store = owned.get();
    StoredSettings::Open(std::move(owned));
    EXPECT_EQ(StoredSettings::GetInt("kept"), 1);  // what the store held
    EXPECT_EQ(StoredSettings::GetString("old"), "text");
    EXPECT_EQ(StoredSettings::DatabasePath(), "test store");

    StoredSettings::SetInt("kept", 5);
    StoredSettings::DeleteKey("gone");
    store->failWrites = true;
    {
        LogCapture capture;
        StoredSettings::Save();
        EXPECT_EQ(capture.CountContaining(LogLevel::Error, "saving test store failed (the test store refuses writes)"), 1);
    }
    EXPECT_TRUE(StoredSettings::HasUnsavedChanges());
    EXPECT_TRUE(store->writes.empty());
    // The refused save left the store as it was, so the old value is still there while memory
    // holds 5.
    EXPECT_EQ(std::get<int>(store->stored.at("kept")), 1);

    StoredSettings::SetFloat("new", 0.5f);  // joins the changes still pending
    store->failWrites = false;
    StoredSettings::Save();
    EXPECT_FALSE(StoredSettings::HasUnsavedChanges());
    ASSERT_EQ(store->writes.size(), 1u);
    // The three keys are "kept" and "gone" from the failed save and "new" from after it. "old"
    // never changed, so it isn't written.
    EXPECT_EQ(store->writes[0].keys.size(), 3u);
    EXPECT_FALSE(store->writes[0].deleteAll);
    EXPECT_EQ(store->stored, (SettingsMap{{"kept", 5}, {"new", 0.5f}, {"old", std::string("text")}}));

    StoredSettings::DeleteAll();  // one transaction: everything goes, then what was set after
    StoredSettings::SetInt("fresh", 1);
    StoredSettings::Save();
    ASSERT_EQ(store->writes.size(), 2u);
    // The keys to remove aren't listed one by one: the flag clears the store, and the value set
    // afterwards is written in the same call.
    EXPECT_TRUE(store->writes[1].deleteAll);
    EXPECT_EQ(store->stored, (SettingsMap{{"fresh", 1}}));
    StoredSettings::Save();  // nothing left to write
    // A save without changes doesn't call the store at all, not even with an empty write.
    EXPECT_EQ(store->writes.size(), 2u);
}

// Sets or clears environment variables for one scope, then restores them.
class EnvOverride {
public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string at once, because the pointer from getenv may not
        // outlive the setenv that follows. Passing a null value unsets the variable.
        m_saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvOverride() {
        // Undone from last to first, so a name set twice ends with the value it had before the
        // first call.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }

private:
    // An empty optional marks a variable that didn't exist, which is restored by unsetting it.
    // That differs from one that was set to an empty string.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST(DataFolderTest, ResolveOrderAndCreation) {
    testsupport::TempFolder dir("storage");
    const std::string cli = dir.file("cli");
    const std::string env = dir.file("env");
    const std::string xdg = dir.file("xdg");
    const std::string home = dir.file("home");
    // For the two variables a null pointer means unset and "" means set but empty. The case that
    // tells them apart needs both.
    struct Case {
        const char* name;
        std::string commandLine;
        const char* dataDir;
        const char* xdgHome;
        std::string expected;
    };
    // Going down the table, each source is taken away or made unusable so that the next one has to
    // answer.
    const Case cases[] = {
        {"command line first", cli, env.c_str(), xdg.c_str(), cli},
        {"then BELTDROP_DATA_DIR", "", env.c_str(), xdg.c_str(), env},
        {"then XDG_DATA_HOME", "", nullptr, xdg.c_str(), xdg + "/beltdrop"},
        {"empty variable counts as unset", "", "", xdg.c_str(), xdg + "/beltdrop"},
        {"relative XDG_DATA_HOME ignored", "", nullptr, "relative/dir", home + "/.local/share/beltdrop"},
        {"then the preferences folder (under HOME here)", "", nullptr, nullptr, home + "/.local/share/beltdrop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so the environment is put back before the next case changes
        // it.
        EnvOverride override;
        override.Set("BELTDROP_DATA_DIR", c.dataDir);
        override.Set("XDG_DATA_HOME", c.xdgHome);
        // Set in every case, so the fallback creates its folders under the temporary folder and
        // not in the real home of whoever runs the tests.
        override.Set("HOME", home.c_str());
        EXPECT_EQ(engine::DataFolder::Resolve(c.commandLine), c.expected);
        // Resolve also creates the folder, including missing parents: nothing here has made home
        // or its .local/share before the first case that needs them.
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

TEST(DataFolderTest, SetPathIsWhatPathReturns) {
    testsupport::TempFolder dir("storage");
    // Set skips the search order tested above, and both readers below must report the same folder.
    engine::DataFolder::Set(dir.path());
    EXPECT_EQ(engine::DataFolder::Path(), dir.path());
    EXPECT_EQ(engine::Application::persistentDataPath(), dir.path());  // what game code reads
}

}  // namespace
