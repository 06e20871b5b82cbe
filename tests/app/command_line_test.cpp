#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

#include "core/save_data/buckets.h"
#include "core/save_data/save_data_manager.h"
#include "platform/runtime/engine.h"
#include "platform/storage/stored_settings.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

struct Result {
    int exitCode;
    std::string out;
    std::string err;
};

// Runs beltdrop with arguments (already quoted as needed); captures both streams.
Result RunBeltdrop(const std::string& args) {
    char outName[] = "/tmp/beltdrop-out-XXXXXX";
    char errName[] = "/tmp/beltdrop-err-XXXXXX";
    int outFd = mkstemp(outName), errFd = mkstemp(errName);
    close(outFd);
    close(errFd);
    std::string command = std::string(BELTDROP_BINARY) + " " + args + " >" + outName + " 2>" + errName + " </dev/null";
    int status = std::system(command.c_str());
    auto slurp = [](const char* name) {
        std::ifstream in(name);
        std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fs::remove(name);
        return s;
    };
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(outName), slurp(errName)};
}

int Lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/beltdrop-app-XXXXXX";
        m_path = mkdtemp(pattern);
    }
    ~TempDir() { fs::remove_all(m_path); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Reads one use-statistics counter from a data folder's stored settings, through the store itself.
int StoredBootCount(const std::string& dataDir) {
    engine::Engine eng;
    engine::StoredSettings::Open(dataDir);
    TBCore::SaveData::SaveDataManager store;
    store.Initialise(nullptr);
    int value = store.GetInt("stats_boot_count", "", 0);
    engine::StoredSettings::Close();
    return value;
}

TEST(CommandLineTest, HelpAndBadOptions) {
    Result help = RunBeltdrop("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--headless", "--levels", "--frames", "--autoplay", "--seed", "--dt", "--data-dir", "--script",
                               "--screenshot", "--check-content", "--scene", "--pause-at", "--away"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    for (const char* bad : {"--bogus", "--frames", "--frames -3", "--frames ten", "--window 5x", "--dt 9", "--levels 0",
                            "--pause-at 1 --away ten", "--pause-at 1 --away 99999999999"}) {
        Result r = RunBeltdrop(bad);
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_EQ(Lines(r.err), 1) << bad << ": " << r.err;
    }
}

// A content folder of two scenes that each name a component of their own that does not exist: the error line
// tells which scene was loaded.
TEST(CommandLineTest, SceneOptionStartsTheNamedSceneOfTheContentFolderOnly) {
    TempDir dir;
    fs::create_directories(dir.path() + "/scenes");
    fs::create_directories(dir.path() + "/elsewhere");
    std::ofstream(dir.path() + "/project.json")
        << R"({ "scenes": ["First", "Second", "Gone", "../elsewhere/Outside"], "firstScene": "First" })";
    auto scene = [&](const std::string& file, const std::string& marker) {
        std::ofstream(dir.path() + "/" + file) << R"({ "objects": [ { "name": "A", "components": [ { "type": ")" << marker << R"(" } ] } ] })";
    };
    scene("scenes/First.json", "FromFirst");
    scene("scenes/Second.json", "FromSecond");
    scene("scenes/Unlisted.json", "FromUnlisted");
    scene("elsewhere/Outside.json", "FromOutside");
    std::string run = "--headless --frames 2 --content " + dir.path() + " --data-dir " + dir.path() + "/data";

    Result first = RunBeltdrop(run);
    EXPECT_NE(first.err.find("FromFirst"), std::string::npos) << first.err;
    Result second = RunBeltdrop(run + " --scene Second");
    EXPECT_NE(second.err.find("FromSecond"), std::string::npos) << second.err;
    EXPECT_EQ(second.err.find("FromFirst"), std::string::npos) << second.err;

    // Not a scene there: listed without a file, a file not listed, a path out of the folder, nothing at all.
    for (const char* bad : {"Gone", "Unlisted", "../elsewhere/Outside", "Nope", "\"\""}) {
        Result r = RunBeltdrop(run + " --scene " + bad);
        EXPECT_EQ(r.exitCode, 2) << bad << ": " << r.err;
        EXPECT_EQ(Lines(r.err), 1) << bad << ": " << r.err;
        EXPECT_EQ(r.err.find("From"), std::string::npos) << bad << ": " << r.err;
    }

    Result help = RunBeltdrop("--help --content " + dir.path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--scene"), std::string::npos);
    EXPECT_NE(help.out.find(": First Second\n"), std::string::npos) << help.out;
    Result gameHelp = RunBeltdrop("--help");
    EXPECT_NE(gameHelp.out.find(" Main"), std::string::npos) << gameHelp.out;
}

TEST(CommandLineTest, CheckContentOfTheGameFindsNoProblem) {
    Result r = RunBeltdrop("--check-content");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("no problems"), std::string::npos);
}

TEST(CommandLineTest, CheckContentReportsEachProblemOnOneLine) {
    TempDir dir;
    fs::create_directories(dir.path() + "/scenes");
    std::ofstream(dir.path() + "/project.json") << R"({ "scenes": ["S"], "firstScene": "S" })";
    std::ofstream(dir.path() + "/scenes/S.json")
        << R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] }, { "name": "B", "prefab": "res:Missing" } ] })";
    Result r = RunBeltdrop("--check-content --content " + dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Lines(r.err), 2) << r.err;
    EXPECT_NE(r.out.find("2 problems"), std::string::npos);
}

TEST(CommandLineTest, HeadlessRunsAreCountedAcrossRealRestarts) {
    TempDir data;
    std::string args = "--headless --frames 5 --quiet --content " + testsupport::FixturePath("startup") + " --data-dir " + data.path();
    ASSERT_EQ(RunBeltdrop(args).exitCode, 0);
    EXPECT_EQ(StoredBootCount(data.path()), 1);
    ASSERT_EQ(RunBeltdrop(args).exitCode, 0);
    EXPECT_EQ(StoredBootCount(data.path()), 2);
    EXPECT_TRUE(fs::exists(data.path() + "/marble_log.txt"));
    EXPECT_TRUE(fs::exists(data.path() + "/previous_marble_log.txt"));
}

TEST(CommandLineTest, AValueWrittenBeforeAPauseSurvivesAKillAfterIt) {
    TempDir data;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string content = testsupport::FixturePath("startup");
        int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execl(BELTDROP_BINARY, BELTDROP_BINARY, "--headless", "--quiet", "--frames", "2000000000", "--pause-at", "0.1", "--content",
              content.c_str(), "--data-dir", data.path().c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The pause writes the store: wait until the boot count is on disk, then kill without any chance to save.
    int seen = 0;
    for (int i = 0; i < 200 && seen == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        if (fs::exists(data.path() + "/settings.db")) seen = StoredBootCount(data.path());
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(StoredBootCount(data.path()), 1);
}

}  // namespace
