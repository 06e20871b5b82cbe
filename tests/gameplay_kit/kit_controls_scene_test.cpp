// The KitControls scene played headless with its script: the swipes and the drag to the ring.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Runs the built program as a child process, headless and for a fixed number of frames, and checks
// the event lines it prints. PlayKitControls sends both output streams to files in a temporary
// folder and reads them back into a SceneRun, so the tests work on a finished run and share no
// state. One test compares the whole first round with an ordered list and then with a second run;
// the other looks at the lines after the start of round 2.
struct SceneRun {
    int exitCode = -1;
    std::vector<std::string> events;  // the scene's "KitControls: ..." lines
    std::string err;
};

SceneRun PlayKitControls(int frames) {
    testsupport::TempFolder folder("kitcontrols");
    const std::string& data = folder.path();
    const std::string out = data + "/out.txt", err = data + "/err.txt";
    const std::string command = std::string(BELTDROP_BINARY) + " --headless --scene KitControls --script " + BELTDROP_SOURCE_DIR +
                                "/content/scripts/KitControls.json --frames " + std::to_string(frames) + " --data-dir " + data +
                                " --content " + BELTDROP_SOURCE_DIR + "/content >" + out + " 2>" + err + " </dev/null";
    const int status = std::system(command.c_str());
    SceneRun run;
    // Anything but a normal exit, such as death by a signal, becomes -1, so the tests' check for
    // exit code 0 fails then too.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    // rfind from position 0 can match only at the start of the line, so text that holds the prefix
    // further along is dropped.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("KitControls: ", 0) == 0) run.events.push_back(line);
    std::ifstream e(err);
    run.err.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
    return run;
}

bool Has(const std::vector<std::string>& lines, const std::string& needle) {
    for (const std::string& l : lines)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

TEST(KitControlsSceneTest, TheScriptFiresFourSwipesAndDrivesTheBallToTheRingTheSameEachRun) {
    SceneRun first = PlayKitControls(2820);  // 47 s: the whole first round
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err.find("error"), std::string::npos) << first.err;
    const std::vector<std::string> expectedOrder = {
        "round 1 starts (45 s)",
        "m_onSwipeRight fired (flick left)",
        "m_onSwipeLeft fired (flick right)",
        "m_onSwipeUp fired (flick up)",
        "m_onSwipeDown fired (flick down)",
        "ball reached target 1 at (0.0, 3.0)",
        "30 s left",
        "10 s left",
        "3 s left",
        "round 1 over, 1 target reached",
        "round 2 starts (45 s)",
    };
    // The loop below indexes events by the expected positions, so the counts must agree first;
    // this also catches an extra or repeated event.
    ASSERT_EQ(first.events.size(), expectedOrder.size()) << ::testing::PrintToString(first.events);
    for (size_t i = 0; i < expectedOrder.size(); ++i) EXPECT_NE(first.events[i].find(expectedOrder[i]), std::string::npos) << first.events[i];
    // At 60 frames a second, 45.02 is frame 2701: 2701 / 60 = 45.017.
    EXPECT_TRUE(Has(first.events, "45.02 s round 1 over")) << "the count-down ends the round on time";

    SceneRun second = PlayKitControls(2820);
    EXPECT_EQ(second.events, first.events) << "a headless run repeats itself";
}

TEST(KitControlsSceneTest, EveryRoundFiresTheTimeActionsAndCountsItsOwnTargets) {
    // The timer consumes its time actions; the second round (45 to 90 s, no input) must fire them again.
    SceneRun run = PlayKitControls(5460);  // 91 s
    ASSERT_EQ(run.exitCode, 0) << run.err;
    size_t start = 0;
    while (start < run.events.size() && run.events[start].find("round 2 starts") == std::string::npos) ++start;
    // start equals the size when no line announces round 2, and the subtraction below would then
    // wrap round as an unsigned value.
    ASSERT_LT(start, run.events.size()) << ::testing::PrintToString(run.events);
    struct Expected {
        std::string at, what;  // the start of the time printed, the event
    };
    const std::vector<Expected> secondRound = {{"59.0", "30 s left"}, {"79.0", "10 s left"}, {"86.0", "3 s left"},
                                               {"90.0", "round 2 over, 0 targets reached"}, {"90.0", "round 3 starts (45 s)"}};
    ASSERT_EQ(run.events.size() - start - 1, secondRound.size()) << ::testing::PrintToString(run.events);
    for (size_t i = 0; i < secondRound.size(); ++i) {
        const std::string& line = run.events[start + 1 + i];
        // Only the first decimal is fixed: "59.0" accepts 59.00 to 59.09.
        EXPECT_EQ(line.rfind("KitControls: " + secondRound[i].at, 0), 0u) << line;
        EXPECT_NE(line.find(secondRound[i].what), std::string::npos) << line;
    }
}

}  // namespace
