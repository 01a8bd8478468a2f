/*
 * Plays vibrations on the first game controller that opens, splitting the intensity between its
 * two motors. The controller is looked for at construction and again by Vibrate whenever none is
 * held.
 */
#include "engine/packages/SdlRumbleHaptics.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

SdlRumbleHaptics::SdlRumbleHaptics() {
    _initialised = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_initialised)
        Log::Warning(std::string("HAPTICS: no game controller support (") + SDL_GetError() + ")");
    OpenFirstController();
}

SdlRumbleHaptics::~SdlRumbleHaptics() {
    // The controller has to be closed while its SDL subsystem is still running.
    _controller.reset();
    if (_initialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlRumbleHaptics::OpenFirstController() {
    if (!_initialised) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) {
            _controller.reset(SDL_GameControllerOpen(i));
            if (_controller) return;
        }
}

void SdlRumbleHaptics::Vibrate(HapticType, float intensity, float sharpness, int milliseconds) {
    // Dropping an unplugged controller first lets the search below find another in the same call.
    if (_controller && !SDL_GameControllerGetAttached(_controller.get())) _controller.reset();
    if (!_controller) OpenFirstController();
    if (!_controller) return;
    auto level = [](float v) { return Uint16(std::clamp(v, 0.0f, 1.0f) * 0xFFFF); };
    // Intensity 0.8 with sharpness 0.25 gives the low motor 0.6 and the high motor 0.2 of the full
    // 16-bit range.
    SDL_GameControllerRumble(_controller.get(), level(intensity * (1 - sharpness)),
                             level(intensity * sharpness), Uint32(std::max(milliseconds, 1)));
}

}  // namespace engine
