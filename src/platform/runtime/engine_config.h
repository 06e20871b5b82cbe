#pragma once
// EngineConfig: how an engine is started (content folder, headless frame step, seed, window or not).
#include <string>

namespace engine {

struct EngineConfig {
    std::string contentDir;       // folder with project.json; empty: only code-built objects
    float frameStep = 1.0f / 60;  // headless frame time
    unsigned seed = 1;            // Random seed
    bool headless = true;
    bool loadProject = true;      // read contentDir/project.json
};

}  // namespace engine
