/*
 * Starts and stops SDL's subsystems, relying on SDL's own count for each; this code keeps none
 * itself. Callers must pair Acquire with Release, and the last Release shuts SDL down entirely.
 */
#include "platform/front_end/sdl_context.h"

#include <SDL.h>

#include "platform/runtime/log.h"

namespace engine {
namespace {

Uint32 Flag(SdlSubsystem s) {
    switch (s) {
        case SdlSubsystem::Video: return SDL_INIT_VIDEO;
        case SdlSubsystem::Audio: return SDL_INIT_AUDIO;
        case SdlSubsystem::Haptic: return SDL_INIT_HAPTIC;
        case SdlSubsystem::GameController: return SDL_INIT_GAMECONTROLLER;
        case SdlSubsystem::Events: return SDL_INIT_EVENTS;
        case SdlSubsystem::Timer: return SDL_INIT_TIMER;
    }
    return 0;
}

const char* Name(SdlSubsystem s) {
    switch (s) {
        case SdlSubsystem::Video: return "video";
        case SdlSubsystem::Audio: return "audio";
        case SdlSubsystem::Haptic: return "haptic";
        case SdlSubsystem::GameController: return "game controller";
        case SdlSubsystem::Events: return "events";
        case SdlSubsystem::Timer: return "timer";
    }
    return "?";
}

}  // namespace

bool SdlContext::Acquire(SdlSubsystem subsystem) {
    // Tells SDL that the program supplies its own main, which SDL expects to hear before it is
    // initialised.
    SDL_SetMainReady();
    if (SDL_InitSubSystem(Flag(subsystem)) != 0) {
        Log::Error("SDL: the {} subsystem does not start ({})", Name(subsystem), SDL_GetError());
        return false;
    }
    return true;
}

void SdlContext::Release(SdlSubsystem subsystem) {
    // Releasing a subsystem that is not running does nothing.
    if (!SDL_WasInit(Flag(subsystem))) return;
    SDL_QuitSubSystem(Flag(subsystem));
    // The mask covers all subsystems, so this holds only when the others, such as audio, have also
    // been released.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // nothing of SDL is in use any more
}

bool SdlContext::IsRunning(SdlSubsystem subsystem) { return SDL_WasInit(Flag(subsystem)) != 0; }

std::string SdlContext::LastError() { return SDL_GetError(); }

}  // namespace engine
