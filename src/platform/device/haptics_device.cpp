/*
 * Counts pulses and, while a haptic device is open, plays each one as a short rumble. OpenRumble
 * and CloseRumble work as a pair around g_haptic, which is non-null exactly while this code holds
 * its use of SDL's haptic subsystem.
 */
#include "platform/device/haptics_device.h"

#include <SDL.h>

#include "platform/runtime/log.h"

namespace engine {
namespace {

constexpr float kStrength = 0.5f;
constexpr Uint32 kPulseMs = 20;

int g_pulses = 0;
SDL_Haptic* g_haptic = nullptr;

// Like every SDL user here: SDL itself shuts down once no subsystem is in use.
void ReleaseHaptic() {
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace

void HapticsDevice::Pulse() {
    ++g_pulses;
    if (g_haptic && SDL_HapticRumblePlay(g_haptic, kStrength, kPulseMs) != 0)
        Log::Warning("HapticsDevice: rumble failed ({})", SDL_GetError());
}

int HapticsDevice::pulseCount() { return g_pulses; }
void HapticsDevice::ResetPulseCount() { g_pulses = 0; }
bool HapticsDevice::hasRumble() { return g_haptic != nullptr; }

bool HapticsDevice::OpenRumble() {
    if (g_haptic) return true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
    // Stops at the first device that can rumble; the others opened on the way are closed again.
    for (int i = 0; i < SDL_NumHaptics() && !g_haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) g_haptic = h;
        else SDL_HapticClose(h);
    }
    // Without a device CloseRumble returns early, so the subsystem started above must be released
    // here.
    if (!g_haptic) ReleaseHaptic();
    return g_haptic != nullptr;
}

void HapticsDevice::CloseRumble() {
    if (!g_haptic) return;
    // The device is closed before its subsystem shuts down.
    SDL_HapticClose(g_haptic);
    g_haptic = nullptr;
    ReleaseHaptic();
}

}  // namespace engine
