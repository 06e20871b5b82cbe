#pragma once
// Runs the game from the command line: content check, headless runs and window runs.
#include "app/app_options.h"

class GameApp {
public:
    explicit GameApp(AppOptions options) : m_options(std::move(options)) {}
    int Run();  // the process exit code

private:
    int CheckContent();
    int Play();
    std::string ContentDir() const;
    AppOptions m_options;
};
