/*
 * Reads and adjusts the frame clock of the current engine, looked up through EngineHub on each
 * call. Nothing here advances the clock, and the setters ignore or clamp values out of range.
 */
#include "platform/runtime/time.h"

#include "platform/runtime/engine_hub.h"

namespace engine {
namespace {
FrameClock& C() { return EngineHub::Current().clock(); }
}

float Time::deltaTime() { return C().inFixedStep ? C().fixedDelta : C().delta; }
float Time::unscaledDeltaTime() { return C().unscaledDelta; }
float Time::fixedDeltaTime() { return C().fixedDelta; }
void Time::setFixedDeltaTime(float seconds) {
    // Zero or a negative step is ignored and the former one stays.
    if (seconds > 0) C().fixedDelta = seconds;
}
float Time::time() { return static_cast<float>(C().time); }
double Time::timeAsDouble() { return C().time; }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(C().realtime); }
float Time::timeScale() { return C().timeScale; }
// A negative scale becomes 0.
void Time::setTimeScale(float scale) { C().timeScale = scale < 0 ? 0 : scale; }
long long Time::frameCount() { return C().frameCount; }
float Time::maximumDeltaTime() { return C().maxDelta; }
void Time::setMaximumDeltaTime(float seconds) {
    // With a fixed step of 0.02, a request for 0.01 is ignored.
    if (seconds >= C().fixedDelta) C().maxDelta = seconds;
}
bool Time::inFixedTimeStep() { return C().inFixedStep; }

}  // namespace engine
