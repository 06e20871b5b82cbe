#pragma once
// Watching the screen stack from tests: the top screen's object name, and stepping until it changes.
#include <string>

#include "platform/engine/engine.h"
#include "user_interface/screen_manager.h"

namespace testsupport {

// Name of the object of the top screen, "" when none.
inline std::string TopScreen() {
    auto* screens = TBUserInterface::ScreenManager::Instance();
    auto* top = screens ? screens->GetCurrentScreen() : nullptr;
    return top ? top->gameObject()->name() : "";
}

// Steps frames until the top screen is the named one (at most limit frames); true when it is.
inline bool RunUntilTopScreen(const std::string& name, int limit = 600) {
    for (int i = 0; i < limit && TopScreen() != name; ++i) engine::Engine::Current().RunFrames(1);
    return TopScreen() == name;
}

}  // namespace testsupport
