/*
 * Entry point of a test program: it records the program's own path, lets GoogleTest take its
 * flags, adds the listener that empties the event hubs and runs the tests.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "support/program_path.h"
#include "support/static_hubs.h"

namespace testsupport {
namespace {
std::string g_programPath;
}

void SetProgramPath(const char* argv0) {
    char resolved[PATH_MAX];
    const std::string own = argv0 && realpath(argv0, resolved) ? std::string(resolved) : std::string();
    // Spelled with this process's id because /proc/self would mean the child once a child process
    // opens it.
    const std::string link = "/proc/" + std::to_string(getpid()) + "/exe";
    struct stat a {};
    struct stat b {};
    // Device and inode together identify a file, whatever path leads to it.
    const bool same = !own.empty() && stat(own.c_str(), &a) == 0 && stat(link.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    g_programPath = same || own.empty() ? link : own;
}

const std::string& ProgramPath() { return g_programPath; }

// Empties the static event hubs around every test, so no test hears another's handlers.
class StaticHubReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetStaticHubs(); }
    void OnTestEnd(const ::testing::TestInfo&) override { ResetStaticHubs(); }
};

}  // namespace testsupport

int main(int argc, char** argv) {
    testsupport::SetProgramPath(argc > 0 ? argv[0] : nullptr);
    testing::InitGoogleTest(&argc, argv);
    // GoogleTest takes ownership of an appended listener and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new testsupport::StaticHubReset);
    return RUN_ALL_TESTS();
}
