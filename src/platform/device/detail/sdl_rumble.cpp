/*
 * Opens a haptic device through SDL, plays fixed short pulses on it and closes it again. A
 * successful start of the haptic subsystem in Open is paired with one ReleaseHaptic, either on
 * failure there or in the destructor.
 */
#include "platform/device/detail/sdl_rumble.h"

#include <SDL.h>

#include "platform/runtime/log.h"

namespace engine {
namespace {

constexpr float kStrength = 0.5f;
constexpr Uint32 kPulseMs = 20;

// Like every SDL user here: SDL itself shuts down once no subsystem is in use.
void ReleaseHaptic() {
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace

std::unique_ptr<SdlRumble> SdlRumble::Open() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    SDL_Haptic* found = nullptr;
    for (int i = 0; i < SDL_NumHaptics() && !found; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        // A device that cannot rumble is closed at once and the search goes on; a found one ends
        // the loop.
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) found = h;
        else SDL_HapticClose(h);
    }
    if (!found) {
        ReleaseHaptic();
        return nullptr;
    }
    return std::unique_ptr<SdlRumble>(new SdlRumble(found));
}

SdlRumble::~SdlRumble() {
    // The device is closed first, since it belongs to the subsystem released next.
    SDL_HapticClose(m_haptic);
    ReleaseHaptic();
}

void SdlRumble::Pulse() {
    if (SDL_HapticRumblePlay(m_haptic, kStrength, kPulseMs) != 0) Log::Warning("HapticsDevice: rumble failed ({})", SDL_GetError());
}

}  // namespace engine
