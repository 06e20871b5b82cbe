/*
 * Paces and steps the engine until it quits or the frame limit is reached, and returns the number
 * of frames stepped.
 */
#include "platform/front_end/window_loop.h"

#include "platform/front_end/frame_pacer.h"
#include "platform/front_end/window_system.h"
#include "platform/engine/engine.h"

namespace engine {

long long WindowLoop::Run(Engine& engine, long long maxFrames, const std::function<bool()>& stop, float fixedStep) {
    WindowSystem* window = engine.GetSystem<WindowSystem>();
    FramePacer pacer(window && window->window().vsync(), window ? window->window().refreshRate() : 60);
    long long frames = 0;
    while (!engine.quitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
        if (stop && stop()) {
            engine.Quit();
            break;
        }
        // Called even when fixedStep replaces its result, because the wait inside it is what holds
        // the frame rate.
        const float real = pacer.Tick();
        engine.Step(fixedStep > 0.0f ? fixedStep : real);
        ++frames;
    }
    return frames;
}

}  // namespace engine
