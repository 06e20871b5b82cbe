#pragma once
// The process-wide event lists of the game, core and kit code outlive every engine; a handler
// left in one by a test would be called by the next. Every test program empties them before and
// after each test (test_main.cpp) and whenever the engine fixture stops an engine.

namespace testsupport {

void ResetStaticHubs();

}  // namespace testsupport
