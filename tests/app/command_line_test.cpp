/*
 * Runs the beltdrop binary as a separate process and judges it from outside: by its exit status,
 * its two output streams and the files it leaves. Most tests go through a shell helper that waits
 * for the end of the run; those that need a live process or several at once fork and exec it
 * themselves. Stored counters are read back in the test process through the program's own store
 * classes. In these tests status 2 means a refused option or value, 1 a check or run that missed
 * its goal, and 0 success.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/save_data/buckets.h"
#include "core/save_data/save_data_manager.h"
#include "platform/engine/engine.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/stored_settings.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct Result {
    // -1 when the command did not exit normally, so a crash cannot pass for an expected status.
    int exitCode;
    std::string out;
    std::string err;
};

// Runs beltdrop with arguments (already quoted as needed); captures both streams.
Result RunBeltdrop(const std::string& args) {
    char outName[] = "/tmp/beltdrop-out-XXXXXX";
    char errName[] = "/tmp/beltdrop-err-XXXXXX";
    // mkstemp creates each file and writes its unique name into the array. The descriptors are
    // closed at once because the shell opens the files again by name.
    int outFd = mkstemp(outName), errFd = mkstemp(errName);
    close(outFd);
    close(errFd);
    // The shell splits args, so a caller that wants an empty argument must pass a quoted one.
    // Input comes from /dev/null, so a run cannot wait on a terminal.
    std::string command = std::string(BELTDROP_BINARY) + " " + args + " >" + outName + " 2>" + errName + " </dev/null";
    int status = std::system(command.c_str());
    auto slurp = [](const char* name) {
        std::ifstream in(name);
        std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fs::remove(name);
        return s;
    };
    // The files are read only here, after the command has ended, and slurp deletes each one once
    // it is read.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(outName), slurp(errName)};
}

// Counts line breaks, not text: "a\nb" gives 1, and a message without its final line break gives
// 0.
int Lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

// Most tests run the program itself; the test's own engine is there for reading what it stored.
class CommandLineTest : public testsupport::EngineTest {
protected:
    // One use-statistics counter from a data folder's stored settings, read through the store itself.
    static int StoredBootCount(const std::string& dataDir) {
        // The store has to be open before the manager is initialised and until the value is read.
        // Opening and closing it within the call lets a later call see what the program wrote in
        // between. A counter that was never stored reads as 0.
        engine::StoredSettings::Open(dataDir);
        TBCore::SaveData::SaveDataManager store;
        store.Initialise(nullptr);
        int value = store.GetInt("stats_boot_count", "", 0);
        engine::StoredSettings::Close();
        return value;
    }
};

TEST_F(CommandLineTest, HelpAndBadOptions) {
    Result help = RunBeltdrop("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--headless", "--levels", "--frames", "--autoplay", "--seed", "--dt", "--dt-jitter", "--data-dir", "--script",
                               "--screenshot", "--check-content", "--scene", "--pause-at", "--away"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    // Each entry is a piece of command line with one fault: an unknown option, a value that is
    // absent or malformed, or one out of range. NaN has its own entries because it compares false
    // with both ends of a range. The --away entries carry a valid --pause-at, as --away without a
    // pause is refused for that reason alone.
    for (const char* bad : {"--bogus", "--frames", "--frames -3", "--frames ten", "--window 5x", "--dt 9", "--dt 0.001", "--dt 0.2",
                            "--dt-jitter 0.6", "--dt-jitter -0.1", "--dt-jitter nan", "--levels 0", "--dt nan", "--dt -inf", "--pause-at nan",
                            "--pause-at inf", "--pause-at 1 --away ten", "--pause-at 1 --away 99999999999",
                            "--level 0", "--shadows maybe", "--msaa 3", "--msaa -1"}) {
        Result r = RunBeltdrop(bad);
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_EQ(Lines(r.err), 1) << bad << ": " << r.err;
    }
}

// The one line says what is wrong with the value: not a whole number, or out of range.
TEST_F(CommandLineTest, AnIntegerOptionSaysWhetherItsValueIsNotWholeOrOutOfRange) {
    struct Case {
        const char* args;
        const char* says;
    };
    // The form decides, not the value: 1e3 and 3.0 equal whole numbers but are refused as not
    // whole. -1 and 99999999999 are written as whole numbers, so they must get the range message
    // instead.
    const Case cases[] = {{"--pause-at 1 --away 1e3", "Value 1e3 is not a whole number"},
                          {"--pause-at 1 --away 1.5", "Value 1.5 is not a whole number"},
                          {"--levels 2.5", "Value 2.5 is not a whole number"},
                          {"--frames ten", "Value ten is not a whole number"},
                          {"--level 3.0", "Value 3.0 is not a whole number"},
                          {"--seed x", "Value x is not a whole number"},
                          {"--seed -1", "not in range"},
                          {"--seed 99999999999", "not in range"},
                          {"--pause-at 1 --away 99999999999", "not in range"},
                          {"--levels 0", "not in range"}};
    testsupport::TempFolder dir("app");
    for (const Case& c : cases) {
        // The case comes last, after a valid --frames 1, so "--frames ten" also shows that a
        // repeated option is still checked. The single frame keeps the run short if a bad value is
        // accepted.
        Result r = RunBeltdrop("--headless --frames 1 --data-dir " + dir.path() + " " + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_EQ(Lines(r.err), 1) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    }
    // 4294967295 is 2^32 - 1, the largest unsigned 32-bit number. It must be accepted, while the
    // longer seed in the table is refused.
    Result seeded = RunBeltdrop("--headless --frames 1 --quiet --seed 4294967295 --data-dir " + dir.path());
    EXPECT_EQ(seeded.exitCode, 0) << seeded.err;
}

// --level starts the game at that level; a level the game does not have is one error line.
TEST_F(CommandLineTest, LevelOptionStartsAtThatLevel) {
    testsupport::TempFolder dir("app");
    // Status 0 needs one level end, because a run that misses its --levels count exits with 1. The
    // level's name in the output then tells which level was played.
    Result third = RunBeltdrop("--headless --autoplay --level 3 --levels 1 --quiet --data-dir " + dir.path());
    EXPECT_EQ(third.exitCode, 0) << third.err;
    EXPECT_NE(third.out.find("Level03"), std::string::npos) << third.out;
    // --frames 2 bounds the run in case the level is accepted after all.
    Result missing = RunBeltdrop("--headless --level 7 --frames 2 --data-dir " + dir.path());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(Lines(missing.err), 1) << missing.err;
}

// A content folder of two scenes that each name a component of their own that does not exist: the error line
// tells which scene was loaded.
TEST_F(CommandLineTest, SceneOptionStartsTheNamedSceneOfTheContentFolderOnly) {
    testsupport::TempFolder dir("app");
    fs::create_directories(dir.path() + "/scenes");
    fs::create_directories(dir.path() + "/elsewhere");
    // Of the four listed scenes only First and Second can be started: Gone gets no file, and the
    // last one has a file but its path leaves the scenes folder.
    std::ofstream(dir.path() + "/project.json")
        << R"({ "scenes": ["First", "Second", "Gone", "../elsewhere/Outside"], "firstScene": "First" })";
    // The marker becomes the type of the scene's only component. Every marker begins with "From",
    // which the search for refused scenes below relies on.
    auto scene = [&](const std::string& file, const std::string& marker) {
        std::ofstream(dir.path() + "/" + file) << R"({ "objects": [ { "name": "A", "components": [ { "type": ")" << marker << R"(" } ] } ] })";
    };
    scene("scenes/First.json", "FromFirst");
    scene("scenes/Second.json", "FromSecond");
    scene("scenes/Unlisted.json", "FromUnlisted");
    scene("elsewhere/Outside.json", "FromOutside");
    std::string run = "--headless --frames 2 --content " + dir.path() + " --data-dir " + dir.path() + "/data";

    // Without --scene the project's firstScene is the one loaded.
    Result first = RunBeltdrop(run);
    EXPECT_NE(first.err.find("FromFirst"), std::string::npos) << first.err;
    Result second = RunBeltdrop(run + " --scene Second");
    EXPECT_NE(second.err.find("FromSecond"), std::string::npos) << second.err;
    EXPECT_EQ(second.err.find("FromFirst"), std::string::npos) << second.err;

    // Not a scene there: listed without a file, a file not listed, a path out of the folder, nothing at all.
    for (const char* bad : {"Gone", "Unlisted", "../elsewhere/Outside", "Nope", "\"\""}) {
        // The last entry is a pair of quotes, which the shell turns into an empty argument.
        Result r = RunBeltdrop(run + " --scene " + bad);
        EXPECT_EQ(r.exitCode, 2) << bad << ": " << r.err;
        EXPECT_EQ(Lines(r.err), 1) << bad << ": " << r.err;
        // No marker at all in the errors means that neither the named scene nor firstScene as a
        // fallback was loaded.
        EXPECT_EQ(r.err.find("From"), std::string::npos) << bad << ": " << r.err;
    }

    Result help = RunBeltdrop("--help --content " + dir.path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--scene"), std::string::npos);
    // The line break in the expected text pins the end of the list, so Gone and the outside path
    // may not follow Second.
    EXPECT_NE(help.out.find(": First Second\n"), std::string::npos) << help.out;
    // Without --content the help lists the scenes of the game's own folder.
    Result gameHelp = RunBeltdrop("--help");
    EXPECT_NE(gameHelp.out.find(" Main"), std::string::npos) << gameHelp.out;
}

TEST_F(CommandLineTest, FrameStepOutsideTheGamesRangeIsRefusedWithTheRange) {
    Result r = RunBeltdrop("--headless --dt 0.25");
    EXPECT_EQ(r.exitCode, 2);
    // The message has to give both ends of the range, although 0.25 breaks only the upper one.
    EXPECT_NE(r.err.find("between 0.004 and 0.1 seconds"), std::string::npos) << r.err;
}

// A run that asks for level ends and never gets them stops after an hour of game time, whatever
// the frame step, and says so with a failing status; so does one whose --frames run out first.
TEST_F(CommandLineTest, LevelsNotReachedStopAtTheGameTimeCapWithAFailingStatus) {
    testsupport::TempFolder data("app");
    // Starts with a space because it is appended directly to each case's own options.
    const std::string common = " --headless --quiet --levels 1 --content " + testsupport::FixturePath("startup") + " --data-dir " + data.path();
    struct Case {
        const char* args;
        const char* frames;  // in the summary
        const char* why;
        const char* gameTime;  // the run's own game time in the summary (it has no level time)
    };
    // An hour is 3600 seconds: 3600 / 0.004 = 900000 frames and 3600 / 0.1 = 36000. With jitter
    // the count cannot be worked out this way, so that case asks only for the word "frames". The
    // last case runs out of frames long before the hour.
    const Case cases[] = {{"--dt 0.004", "900000 frames", "in an hour of game time", "0.00 game seconds in levels, 3600.00 in all"},
                          {"--dt 0.1", "36000 frames", "in an hour of game time", "0.00 game seconds in levels, 3600.00 in all"},
                          {"--dt 0.1 --dt-jitter 0.5", "frames", "in an hour of game time", "in all"},
                          {"--frames 50", "50 frames", "when --frames 50 ran out", "in all"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Result r = RunBeltdrop(std::string(c.args) + common);
        // 1 and not 2: the options were valid, but the level end they asked for did not come.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.out.find(c.frames), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.gameTime), std::string::npos) << r.out;
        EXPECT_NE(r.err.find("--levels 1 not reached: 0 level ends " + std::string(c.why)), std::string::npos) << r.err;
    }
}

TEST_F(CommandLineTest, JitteredFrameStepsRepeatWithTheSeedAndChangeWithIt) {
    // All three runs share this folder, so equal output for a and b also requires that what the
    // first run stored does not show in the second.
    testsupport::TempFolder data("app");
    auto run = [&](const char* seed) {
        return RunBeltdrop("--headless --autoplay --levels 1 --dt 0.04 --dt-jitter 0.5 --seed " + std::string(seed) + " --data-dir " +
                           data.path());
    };
    // The runs go one after another, in the order written.
    Result a = run("5"), b = run("5"), c = run("6");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    // Equal output alone could come from two runs that got nowhere, so one passed level is
    // required first.
    EXPECT_NE(a.out.find("passed"), std::string::npos) << a.out;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);  // other steps: another level time and frame count
}

TEST_F(CommandLineTest, CheckContentOfTheGameFindsNoProblem) {
    // With no --content option the check covers the game's own content.
    Result r = RunBeltdrop("--check-content");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("no problems"), std::string::npos);
}

TEST_F(CommandLineTest, CheckContentReportsEachProblemOnOneLine) {
    testsupport::TempFolder dir("app");
    fs::create_directories(dir.path() + "/scenes");
    std::ofstream(dir.path() + "/project.json") << R"({ "scenes": ["S"], "firstScene": "S" })";
    // Holds two independent faults, a component type that does not exist and a prefab that is
    // missing. The check must go on after the first to report both.
    std::ofstream(dir.path() + "/scenes/S.json")
        << R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] }, { "name": "B", "prefab": "res:Missing" } ] })";
    Result r = RunBeltdrop("--check-content --content " + dir.path());
    EXPECT_EQ(r.exitCode, 1);
    // The problems go to the error stream, one line each, and their total goes to standard output.
    EXPECT_EQ(Lines(r.err), 2) << r.err;
    EXPECT_NE(r.out.find("2 problems"), std::string::npos);
}

TEST_F(CommandLineTest, HeadlessRunsAreCountedAcrossRealRestarts) {
    testsupport::TempFolder data("app");
    std::string args = "--headless --frames 5 --quiet --content " + testsupport::FixturePath("startup") + " --data-dir " + data.path();
    // The helper returns only after the program has ended, so the count read next includes
    // whatever it saved on exit.
    ASSERT_EQ(RunBeltdrop(args).exitCode, 0);
    EXPECT_EQ(StoredBootCount(data.path()), 1);
    ASSERT_EQ(RunBeltdrop(args).exitCode, 0);
    EXPECT_EQ(StoredBootCount(data.path()), 2);
    EXPECT_TRUE(fs::exists(data.path() + "/marble_log.txt"));
    // Looked for only after the second run, when there is an earlier log to keep.
    EXPECT_TRUE(fs::exists(data.path() + "/previous_marble_log.txt"));
}

TEST_F(CommandLineTest, AValueWrittenBeforeAPauseSurvivesAKillAfterIt) {
    testsupport::TempFolder data("app");
    // Forked directly, not run through a shell, because the test needs the process id of the
    // program itself to kill it.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string content = testsupport::FixturePath("startup");
        int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        // The frame count is far too high to be reached, so the program cannot end and save by
        // itself during the test. The argument list must close with a null pointer of type char*,
        // as execl is variadic.
        execl(BELTDROP_BINARY, BELTDROP_BINARY, "--headless", "--quiet", "--frames", "2000000000", "--pause-at", "0.1", "--content",
              content.c_str(), "--data-dir", data.path().c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves without running the exit handlers or
        // flushing the buffers copied from the test process.
        _exit(127);
    }
    // The pause writes the store: wait until the boot count is on disk, then kill without any chance to save.
    int seen = 0;
    // Polls for up to 200 * 25 ms = 5 seconds, plus the time of the reads, and stops at the first
    // nonzero count.
    for (int i = 0; i < 200 && seen == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        // The store is opened here only once its file exists, while the program is still running.
        if (fs::exists(data.path() + "/settings.db")) seen = StoredBootCount(data.path());
    }
    // SIGKILL cannot be caught, so no exit code of the program runs after it.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Fails if the child had already ended by itself, which includes the 127 of a failed exec.
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(seen, 1);
    // Read again now that the writer is dead: the value must be on disk and not depend on the live
    // process.
    EXPECT_EQ(StoredBootCount(data.path()), 1);
}

TEST_F(CommandLineTest, OneCauseGivesOneLine) {
    struct Case {
        const char* name;
        const char* project;   // project.json
        const char* sceneKey;  // a key of the scene's one object (printed escaped)
        const char* expected;
    };
    // Each project or scene is broken in one place, and the text expected is part of the single
    // line it should cause. In the last case a key holds a line break; printed unescaped, it would
    // split the message and raise the line count to 2.
    const Case cases[] = {
        {"truncated_project", R"({ "scenes": ["S"], "firstScene": )", nullptr, "project.json: malformed JSON"},
        {"scene_outside", R"({ "scenes": ["S", "../../elsewhere/S"], "firstScene": "S" })", nullptr, "\"../../elsewhere/S\" is not a path inside the scenes folder"},
        {"first_scene_outside", R"({ "scenes": ["S"], "firstScene": "/etc/S" })", nullptr, "\"firstScene\" \"/etc/S\" is not a path inside"},
        {"line_break_in_a_key", R"({ "scenes": ["S"], "firstScene": "S" })", "a\nerror: forged", "unknown key \"a\\nerror: forged\""},
    };
    for (const Case& c : cases) {
        testsupport::TempFolder dir("app");
        fs::create_directories(dir.path() + "/scenes");
        std::ofstream(dir.path() + "/project.json") << c.project;
        nlohmann::json object = {{"name", "A"}};
        // A null key leaves the object with only its name, so the fault lies in project.json
        // alone.
        if (c.sceneKey) object[c.sceneKey] = 1;
        // The inner braces build an array of one element: without an extra key the file reads
        // {"objects":[{"name":"A"}]}. dump also escapes the line break in a key, which keeps the
        // file valid JSON.
        std::ofstream(dir.path() + "/scenes/S.json") << nlohmann::json({{"objects", {object}}}).dump();
        Result r = RunBeltdrop("--check-content --content " + dir.path());
        EXPECT_EQ(r.exitCode, 1) << c.name;
        EXPECT_EQ(Lines(r.err), 1) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.name << ": " << r.err;
    }

    // A data folder that is a file: one line, and the run goes on with its settings in memory.
    testsupport::TempFolder data("app");
    std::ofstream(data.path() + "/plain") << "x";
    Result run = RunBeltdrop("--headless --frames 5 --quiet --data-dir " + data.path() + "/plain");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("cannot create " + data.path() + "/plain"), std::string::npos) << run.err;
}

TEST_F(CommandLineTest, ASecondProgramOnTheDataFolderWaitsAndEveryBootIsCounted) {
    testsupport::TempFolder data("app");
    const std::string content = testsupport::FixturePath("startup");
    // Starts the program and returns its process id without waiting, so that several can run side
    // by side. Its error stream goes to errFile, which is emptied first, and its standard output
    // is dropped.
    auto start = [&](const std::string& errFile) {
        pid_t child = fork();
        if (child == 0) {
            int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int devnull = ::open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(err, 2);
            execl(BELTDROP_BINARY, BELTDROP_BINARY, "--headless", "--quiet", "--frames", "5", "--content", content.c_str(), "--data-dir",
                  data.path().c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return child;
    };
    auto slurp = [](const std::string& name) {
        std::ifstream in(name);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // Blocks until the child ends and reaps it; a child ended by a signal gives -1.
    auto finish = [](pid_t child) {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    // While this process holds the folder, a program started on it says so once and waits.
    ASSERT_TRUE(engine::DataFolder::Lock(data.path()));
    // The file lies beside the data folder, not in it, and the process id in its name keeps test
    // processes running at the same time apart.
    const std::string errFile = data.path() + "/../beltdrop-second-" + std::to_string(getpid()) + ".err";
    pid_t second = start(errFile);
    std::string said;
    // Reads the file again every 25 ms, 400 times at most, which allows about 10 seconds for the
    // warning to appear.
    for (int i = 0; i < 400 && said.find("waiting") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        said = slurp(errFile);
    }
    // The whole file is compared, so a repeated warning or any other message fails too.
    EXPECT_EQ(said, "warning: DataFolder: another program uses " + data.path() + "; waiting until it ends\n");
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running and its process id once it
    // has ended.
    EXPECT_EQ(waitpid(second, &status, WNOHANG), 0) << "it waits";
    // Must come before finish, which would otherwise wait for a program that is itself waiting for
    // this lock.
    engine::DataFolder::Unlock();
    EXPECT_EQ(finish(second), 0);
    fs::remove(errFile);
    EXPECT_EQ(StoredBootCount(data.path()), 1);

    // Eight started at once: each start is counted.
    std::vector<pid_t> children;
    // All eight are started before the first is waited for, so their runs can overlap on the
    // folder.
    for (int i = 0; i < 8; ++i) children.push_back(start("/dev/null"));
    for (pid_t child : children) EXPECT_EQ(finish(child), 0);
    // 1 from the second program plus 8 gives 9. Two programs that read the same old count and each
    // added one would leave less.
    EXPECT_EQ(StoredBootCount(data.path()), 9);
}

}  // namespace

TEST_F(CommandLineTest, TraceWritesEveryBodyAfterEachStepTheSameForTheSameSeed) {
    testsupport::TempFolder dir("app");
    // Returns the text of one run's trace. Each name gets its own data folder, so no run starts
    // from what another has saved.
    auto traceOf = [&](const std::string& name, int seed) {
        const std::string file = dir.path() + "/" + name;
        Result r = RunBeltdrop("--headless --autoplay --quiet --frames 240 --seed " + std::to_string(seed) + " --data-dir " +
                               dir.path() + "/" + name + "-data --trace " + file);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string first = traceOf("a", 3);
    // Two empty traces would be equal as well, so the comparison below needs this first.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(traceOf("b", 3), first);

    // "step N dt" heads each step, numbered from 1; each body line holds its id, 13 numbers and a name.
    std::istringstream lines(first);
    std::string line;
    int steps = 0;
    int bodies = 0;
    bool moving = false;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string head;
        words >> head;
        // On a body line the first word is the id, which is read but not checked.
        if (head == "step") {
            int number = 0;
            words >> number;
            // Adds one before comparing, so the first step must be 1 and a skipped or repeated
            // number fails.
            EXPECT_EQ(number, ++steps) << line;
            continue;
        }
        ++bodies;
        float values[13] = {};
        // A line with fewer than 13 readable numbers ends the test here, since later values would
        // be meaningless.
        for (float& v : values) ASSERT_TRUE(words >> v) << line;
        std::string name;
        EXPECT_TRUE(words >> name) << line;
        // Positions count from 0. One nonzero value among these three, on any line of the trace,
        // is enough.
        moving = moving || values[7] != 0.0f || values[8] != 0.0f || values[9] != 0.0f;
    }
    EXPECT_GT(steps, 100);
    // More body lines than steps means more than one body per step on average.
    EXPECT_GT(bodies, steps);
    EXPECT_TRUE(moving);

    // The trace file's folder does not exist, so the file cannot be created; this has to end the
    // run with one error line.
    Result bad = RunBeltdrop("--headless --frames 2 --data-dir " + dir.path() + "/c-data --trace " + dir.path() + "/no/such/folder/t");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(Lines(bad.err), 1) << bad.err;
}
