#pragma once
// FrameClock: the running engine's frame times (read through Time).
namespace engine {

struct FrameClock {
    double time = 0, unscaledTime = 0, realtime = 0;
    float delta = 0, unscaledDelta = 0, fixedDelta = 0.02f, timeScale = 1, fixedAccumulator = 0;
    float maxDelta = 1.0f / 3.0f;  // longer frames count this long (the game slows down)
    long long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
