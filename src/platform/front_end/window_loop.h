#pragma once
// WindowLoop: the frame loop of a window run: pace, step the engine with the real frame time,
// until the engine quits (window closed, SIGINT / SIGTERM, Application::Quit) or maxFrames ran.
#include <functional>

namespace engine {

class Engine;

class WindowLoop {
public:
    // Frames run. maxFrames <= 0: no limit. stop (optional) is asked before each frame; true quits the engine.
    // fixedStep > 0: each frame steps the game by that much instead of the real frame time (repeatable pictures).
    static long long Run(Engine& engine, long long maxFrames, const std::function<bool()>& stop = {}, float fixedStep = 0.0f);
};

}  // namespace engine
