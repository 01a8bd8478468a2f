/*
 * Answers game code's questions about the current frame by reading the state that InputSystem
 * fills; it keeps nothing of its own. Button, key and touch arguments are range-checked before
 * they index an array, so a bad one reads as not held or as a default value. The down and up flags
 * last until the next frame begins, so they have to be polled every frame.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
const InputSystem::State& S() {
    return InputSystem::Get().state();
}
// Tested first so that a negative number is never cast to a huge size_t index.
bool ValidButton(int b) {
    return b >= 0 && b < 3;
}
bool ValidKey(KeyCode k) {
    return k > KeyCode::None && k < KeyCode::Count;
}

const InputSystem::AxisDef* FindAxis(std::string_view name) {
    for (const auto& a : S().axes)
        if (a.name == name) return &a;
    Log::Warning("INPUT: there is no axis named \"" + std::string(name) + "\"");
    return nullptr;
}
}  // namespace

Vector3 Input::mousePosition() {
    return S().mouse;
}
bool Input::GetMouseButton(int b) {
    return ValidButton(b) && S().mouseHeld[size_t(b)];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && S().mouseDown[size_t(b)];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && S().mouseUp[size_t(b)];
}

int Input::touchCount() {
    return int(S().touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    return index >= 0 && index < int(t.size()) ? t[size_t(index)] : Touch{};
}
const std::vector<Touch>& Input::touches() {
    return S().touches;
}

bool Input::GetKey(KeyCode k) {
    return ValidKey(k) && S().keyHeld[size_t(k)];
}
bool Input::GetKeyDown(KeyCode k) {
    return ValidKey(k) && S().keyDown[size_t(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return ValidKey(k) && S().keyUp[size_t(k)];
}
// A first finger counts too, because it sets mouseHeld[0].
bool Input::anyKey() {
    for (bool held : S().keyHeld)
        if (held) return true;
    for (bool held : S().mouseHeld)
        if (held) return true;
    return false;
}

float Input::GetAxis(std::string_view axis) {
    const auto* a = FindAxis(axis);
    return a ? a->value : 0.0f;
}

float Input::GetAxisRaw(std::string_view axis) {
    const auto* a = FindAxis(axis);
    if (!a) return 0;
    auto held = [](KeyCode k) { return S().keyHeld[size_t(k)]; };
    // Each direction counts once and opposite ones cancel: left arrow with A gives -1, left arrow
    // with D gives 0.
    float v = 0;
    if (held(a->positive) || held(a->altPositive)) v += 1;
    if (held(a->negative) || held(a->altNegative)) v -= 1;
    return v;
}

const std::vector<PointerEvent>& Input::pointerEvents() {
    return S().events;
}

}  // namespace engine
