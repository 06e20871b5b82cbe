#pragma once
// The test program's own file, for tests that run it again in a child process.
#include <string>

namespace testsupport {

// Set once by main from argv[0]. The kernel's link to the running program (/proc/PID/exe) is
// taken when it names the same file at start, since it stays valid when a rebuild replaces the
// file on disk; under a user-mode emulator that link is the emulator, so the program's path is
// taken instead.
void SetProgramPath(const char* argv0);
const std::string& ProgramPath();

}  // namespace testsupport
