/*
 * Drains SDL's event queue and turns mouse, finger and key events into calls on the input state,
 * with positions in screen pixels counted from the bottom-left. Pump does the dispatch; the
 * helpers before it convert positions, buttons and key codes and keep no state. Mouse positions
 * arrive in window points and need the window's size, while finger positions arrive as fractions
 * and need only the screen's. Other event types go to the callback given at construction.
 */
#include "engine/input/SdlInputSource.h"

#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
// Window coordinates (origin top-left, in window points) to screen pixels (origin bottom-left).
// On high-density displays the drawable has more pixels than the window has points.
Vector2 ToScreen(SDL_Window* window, int x, int y) {
    // The sizes stay 0 when there is no window, and the scale then falls back to 1 instead of
    // dividing by zero.
    int ww = 0, wh = 0;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    float sx = ww > 0 ? float(Screen::width()) / float(ww) : 1.0f;
    float sy = wh > 0 ? float(Screen::height()) / float(wh) : 1.0f;
    // With a window 400 points high and a screen 800 pixels high, sy is 2, so y = 100 becomes 800
    // - 200 = 600.
    return {float(x) * sx, float(Screen::height()) - float(y) * sy};
}

// Touch coordinates are normalised to the window.
Vector2 FingerToScreen(float x, float y) {
    return {x * float(Screen::width()), float(Screen::height()) * (1.0f - y)};
}

// SDL numbers the middle button before the right one, so its values can't simply be shifted. Other
// buttons give -1, which Pump passes on too.
int MouseButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

KeyCode SdlInputSource::FromSdl(SDL_Keycode k) {
    // The offset arithmetic needs KeyCode's letters, digits and function keys to be consecutive,
    // as SDL's are: SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // Android's back button
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

void SdlInputSource::Pump(InputSystem& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_MOUSEMOTION:
                // SDL also makes mouse events out of touches. The same touch arrives as finger
                // events below, so taking both would count it twice.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.MouseMoved(ToScreen(SDL_GetWindowFromID(e.motion.windowID), e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                input.MouseButton(MouseButtonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                  ToScreen(SDL_GetWindowFromID(e.button.windowID), e.button.x, e.button.y));
                break;
            case SDL_FINGERDOWN:
                input.FingerDown((long long)e.tfinger.fingerId, FingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                input.FingerMoved((long long)e.tfinger.fingerId, FingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                input.FingerUp((long long)e.tfinger.fingerId, FingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key sends further key-down events marked as repeats; only the real press
                // is passed on.
                if (e.key.repeat) break;
                input.Key(FromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            default:
                // Calling an empty std::function throws, and the callback is optional.
                if (_otherEvents) _otherEvents(e);
                break;
        }
    }
}

}  // namespace engine
