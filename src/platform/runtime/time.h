#pragma once
// Frame timing, read from the running engine.

namespace engine {

class Time {
public:
    static float deltaTime();            // scaled frame time, capped at maximumDeltaTime; fixed step inside FixedUpdate
    static float unscaledDeltaTime();    // real frame time
    static float fixedDeltaTime();       // physics step (default 0.02 s)
    static void setFixedDeltaTime(float seconds);
    static float time();                 // scaled seconds since start of this frame
    static double timeAsDouble();
    static float unscaledTime();         // unscaled seconds since start
    static float realtimeSinceStartup(); // clock time (headless: follows the fixed frame step)
    static float timeScale();
    static void setTimeScale(float scale);
    static long long frameCount();       // frames started so far
    static float maximumDeltaTime();     // a longer frame counts this long (project "maximumDeltaTime", default 1/3 s)
    static void setMaximumDeltaTime(float seconds);  // at least the fixed step
    static bool inFixedTimeStep();
};

}  // namespace engine
