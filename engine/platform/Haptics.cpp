// Vibration requests: each is logged as a "Haptic" event, and the first haptic device is opened once
// (never in headless runs, where video was not started) to play a short light rumble.
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include "engine/core/EventLog.h"

namespace engine {

namespace {

struct Device {
    SDL_Haptic* haptic = nullptr;
    bool tried = false;  // a missing device is looked for once, not on every blow
};

Device& TheDevice() {
    static Device device;
    return device;
}

SDL_Haptic* Open() {
    Device& d = TheDevice();
    if (d.tried) return d.haptic;
    // Headless runs never start the video subsystem; they have no device to shake.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
    d.tried = true;
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0 && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    if (SDL_NumHaptics() < 1) return nullptr;
    d.haptic = SDL_HapticOpen(0);
    if (d.haptic && SDL_HapticRumbleInit(d.haptic) != 0) {
        SDL_HapticClose(d.haptic);
        d.haptic = nullptr;
    }
    return d.haptic;
}

}  // namespace

void Haptics::LightImpact() {
    EventLog::Record("Haptic", {{"preset", "LightImpact"}});
    // A light tap: a third of full strength for 20 ms.
    if (SDL_Haptic* haptic = Open()) SDL_HapticRumblePlay(haptic, 0.35f, 20);
}

void Haptics::Close() {
    Device& d = TheDevice();
    if (d.haptic) SDL_HapticClose(d.haptic);
    d = {};
}

}  // namespace engine
