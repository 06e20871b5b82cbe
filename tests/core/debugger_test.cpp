/*
 * Runs the debug logger against a temporary folder and a fixed clock, so whole log lines can be
 * compared as exact strings. Each message names a system, and that system's switch decides whether
 * it reaches the file; the copy in memory and the console warning do not depend on it. Init has to
 * come before the first message, and Shutdown ends each logger test. The last test stands apart
 * and covers the pause event's listener list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "core/debugging/debugger.h"
#include "core/debugging/shared_systems.h"
#include "core/events/core_events.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"
#include "platform/storage/data_folder.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using TBCore::Debugging::Debugger;

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty one.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DebuggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataFolder::Set(m_dir.path());
        // Milliseconds; this number is the first field of the log lines expected below.
        engine::Clock::SetForTests(1700000000123);
    }
    void TearDown() override {
        Debugger::Shutdown();
        engine::Clock::UseSystemTime();
    }
    testsupport::TempFolder m_dir{"debugger"};
};

TEST_F(DebuggerTest, SystemsStartOffSoTheFileStaysEmpty) {
    Debugger::Init(SharedSystems::Names());
    engine::LogCapture log;
    Debugger::Log("quiet", Debugger::MESSAGE, SharedSystems::AUDIO);
    Debugger::Warning("heard", SharedSystems::AUDIO);
    EXPECT_EQ(Read(Debugger::LogFilePath()), "");
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "AUDIO :: heard"), 1);  // warnings reach the console anyway
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "quiet"), 0);
    EXPECT_EQ(Debugger::Messages(SharedSystems::AUDIO).size(), 2u);  // kept in memory
}

TEST_F(DebuggerTest, AnEnabledSystemWritesOneLinePerMessageAndInitKeepsThePreviousFile) {
    Debugger::Init(SharedSystems::Names());
    Debugger::SetSystemLogging(SharedSystems::SAVE_DATA, true);
    Debugger::Error("bucket lost", SharedSystems::SAVE_DATA);
    EXPECT_EQ(Read(Debugger::LogFilePath()), "1700000000123 :: ERROR :: SAVE_DATA :: bucket lost\n");
    // The second Init moves the line just written to the previous file, starts an empty one and
    // switches SAVE_DATA off again.
    Debugger::Init(SharedSystems::Names());
    EXPECT_EQ(Read(Debugger::PreviousLogFilePath()), "1700000000123 :: ERROR :: SAVE_DATA :: bucket lost\n");
    EXPECT_EQ(Read(Debugger::LogFilePath()), "");
    EXPECT_FALSE(Debugger::IsSystemLogging(SharedSystems::SAVE_DATA));
    EXPECT_EQ(SharedSystems::Names().size(), static_cast<size_t>(SharedSystems::MAX_SYSTEMS));
    EXPECT_EQ(SharedSystems::Names()[SharedSystems::CLIENT_AB], "CLIENT_AB");
}

TEST(CoreEventsTest, ListenersRunInOrderAndRemovalTakesEffect) {
    std::string seen;
    auto& e = TBCore::Events::CoreEvents::highPriorityOnApplicationPause();
    int a = e.Add([&](bool p) { seen += p ? "a1" : "a0"; });
    int b = e.Add([&](bool p) { seen += p ? "b1" : "b0"; });
    TBCore::Events::CoreEvents::SendHighPriorityOnApplicationPauseEvent(true);
    // Add returned the handle that Remove takes. With a gone, the second event reaches b alone, so
    // "a1b1" grows by "b0" only.
    e.Remove(a);
    TBCore::Events::CoreEvents::SendHighPriorityOnApplicationPauseEvent(false);
    e.Remove(b);
    EXPECT_EQ(seen, "a1b1b0");
    EXPECT_FALSE(e.HasListeners());
}

}  // namespace
