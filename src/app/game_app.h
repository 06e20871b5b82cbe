#pragma once
// Runs the game from the command line: content check, headless runs and window runs.
#include "app/app_options.h"

namespace engine {
class Engine;
}

class GameApp {
public:
    explicit GameApp(AppOptions options) : m_options(std::move(options)) {}
    int Run();  // the process exit code

private:
    int CheckContent();
    int Play();
    int RunFrames(engine::Engine& eng, bool windowed);
    bool StartAtLevel(int level);  // false (one error line) when the scene has no such level
    std::string ContentDir() const;
    AppOptions m_options;
};
