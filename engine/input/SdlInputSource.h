#pragma once
// SdlInputSource: input from SDL's event queue (the window build). Mouse, touch and key events
// go into the input state; every other event (window, quit, controllers) is handed to
// `otherEvents`, which the application uses for pause, focus and quit.

#include <SDL.h>

#include <functional>

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"

namespace engine {

class SdlInputSource final : public InputSource {
public:
    explicit SdlInputSource(std::function<void(const SDL_Event&)> otherEvents = {})
        : _otherEvents(std::move(otherEvents)) {}

    void Pump(InputSystem& input) override;
    static KeyCode FromSdl(SDL_Keycode key);

private:
    std::function<void(const SDL_Event&)> _otherEvents;
};

}  // namespace engine
