/*
 * Turns raw mouse, finger and key reports into one per-frame input state. Each frame
 * OnPlatformEvents clears the last frame's edges, lets the source report through the feed calls,
 * hands the state to the sink and then moves the axes. Mouse and finger reports meet in
 * PointerDown, PointerMoved and PointerUp, which keep the touch list and the ordered event list in
 * step. Mouse button 0 and the finger holding id 0 share the same held flag, so the feed calls
 * check that flag before giving out id 0.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/FrameLoop.h"
#include "engine/math/Mathf.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {
// Game-engine defaults for key axes: units per second towards the pressed direction and back.
constexpr float kSensitivity = 3;
constexpr float kGravity = 3;
}  // namespace

InputSystem& InputSystem::Get() {
    // The lambda runs once, on the first call, so the system joins the frame loop a single time
    // however often Get is called.
    static InputSystem* system = [] {
        static InputSystem instance;
        FrameLoop::AddSystem(&instance);
        return &instance;
    }();
    return *system;
}

InputSystem::InputSystem() {
    _state.axes = DefaultAxes();
}

std::vector<InputSystem::AxisDef> InputSystem::DefaultAxes() {
    return {{"Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D},
            {"Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W}};
}

void InputSystem::SetSource(std::unique_ptr<InputSource> source) {
    _source = std::move(source);
}

void InputSystem::OnReset() {
    _source.reset();
    _sink = nullptr;
    // A fresh State drops the axis definitions as well, so they have to be put back after it.
    _state = State{};
    _state.axes = DefaultAxes();
}

void InputSystem::BeginFrame() {
    State& s = _state;
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.events.clear();
    s.keyChanges.clear();
    // A lifted touch stays listed as Ended for the rest of its frame and goes here, at the start
    // of the next.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void InputSystem::OnPlatformEvents() {
    BeginFrame();
    if (_source) _source->Pump(*this);
    if (_sink) _sink(_state);
    UpdateAxes();
}

// Moves each axis by real time elapsed. A negative lastSeconds means there is no earlier reading,
// so that step has zero length, and a clock that went backwards also counts as zero.
void InputSystem::UpdateAxes() {
    double now = Clock::Current().RealSeconds();
    float dt = _state.lastSeconds < 0 ? 0.0f : float(std::max(0.0, now - _state.lastSeconds));
    _state.lastSeconds = now;
    for (AxisDef& a : _state.axes) {
        auto held = [this](KeyCode k) { return _state.keyHeld[size_t(k)]; };
        float target = 0;
        if (held(a.positive) || held(a.altPositive)) target += 1;
        if (held(a.negative) || held(a.altNegative)) target -= 1;
        // With value 0.6 and target -1 the product is negative, so the value restarts at 0 and a
        // 0.1 second step takes it to -0.3. Opposite keys held together give target 0, which skips
        // this and lets the value drift back.
        if (target != 0 && a.value * target < 0) a.value = 0;  // reversing snaps through zero
        a.value = Mathf::MoveTowards(a.value, target, (target == 0 ? kGravity : kSensitivity) * dt);
    }
}

void InputSystem::PointerDown(int id, Vector2 p) {
    State& s = _state;
    s.touches.push_back(Touch{id, p, {}, TouchPhase::Began});
    s.events.push_back({PointerEvent::Kind::Down, id, p});
}

void InputSystem::PointerMoved(int id, Vector2 p) {
    State& s = _state;
    for (Touch& t : s.touches) {
        // An id can be reused in the frame its touch ended, so the ended entry is passed over to
        // reach the live one.
        if (t.fingerId != id || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        if (t.position == p) return;
        t.deltaPosition += p - t.position;
        t.position = p;
        // A touch that lands and moves in one frame stays Began, otherwise readers of the phase
        // would miss its start.
        if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        s.events.push_back({PointerEvent::Kind::Move, id, p});
        return;
    }
}

void InputSystem::PointerUp(int id, Vector2 p) {
    State& s = _state;
    for (Touch& t : s.touches) {
        if (t.fingerId != id || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        // The last stretch of movement goes into the delta without a Move event; the Up event
        // carries the final position.
        t.deltaPosition += p - t.position;
        t.position = p;
        t.phase = TouchPhase::Ended;
        s.events.push_back({PointerEvent::Kind::Up, id, p});
        return;
    }
}

void InputSystem::MouseMoved(Vector2 p) {
    _state.mouse = p;
    if (_state.mouseHeld[0]) PointerMoved(0, p);
}

void InputSystem::MouseButton(int button, bool down, Vector2 p) {
    if (button < 0 || button > 2) return;
    State& s = _state;
    s.mouse = p;
    // A repeated report updates the position above but raises no second edge and no second touch.
    if (s.mouseHeld[size_t(button)] == down) return;
    s.mouseHeld[size_t(button)] = down;
    (down ? s.mouseDown : s.mouseUp)[size_t(button)] = true;
    if (button != 0) return;
    if (down)
        PointerDown(0, p);
    else
        PointerUp(0, p);
}

void InputSystem::FingerDown(long long deviceFinger, Vector2 p) {
    State& s = _state;
    if (std::any_of(s.fingers.begin(), s.fingers.end(), [&](auto& f) { return f.first == deviceFinger; }))
        return;
    // Takes the lowest free id: with 0 and 2 in use, a new finger gets 1. While the mouse button
    // is held, 0 counts as taken.
    int id = 0;
    auto taken = [&](int candidate) {
        return std::any_of(s.fingers.begin(), s.fingers.end(),
                           [&](auto& f) { return f.second == candidate; }) ||
               (candidate == 0 && s.mouseHeld[0]);
    };
    while (taken(id)) ++id;
    s.fingers.emplace_back(deviceFinger, id);
    if (id == 0) {
        // The first finger is also the mouse, without a second pointer event.
        s.mouse = p;
        s.mouseHeld[0] = true;
        s.mouseDown[0] = true;
    }
    PointerDown(id, p);
}

void InputSystem::FingerMoved(long long deviceFinger, Vector2 p) {
    for (auto& [device, id] : _state.fingers)
        if (device == deviceFinger) {
            if (id == 0) _state.mouse = p;
            PointerMoved(id, p);
            return;
        }
}

void InputSystem::FingerUp(long long deviceFinger, Vector2 p) {
    State& s = _state;
    for (size_t i = 0; i < s.fingers.size(); ++i) {
        if (s.fingers[i].first != deviceFinger) continue;
        int id = s.fingers[i].second;
        s.fingers.erase(s.fingers.begin() + long(i));
        if (id == 0) {
            s.mouse = p;
            s.mouseHeld[0] = false;
            s.mouseUp[0] = true;
        }
        PointerUp(id, p);
        return;
    }
}

// Ids other than 0 are treated as device fingers, so the touch gets whatever id FingerDown picks,
// not necessarily pointerId. Cancel takes the same path as Up and leaves the touch Ended.
void InputSystem::Pointer(PointerEvent::Kind kind, int pointerId, Vector2 p) {
    const bool mouse = pointerId == 0;
    switch (kind) {
        case PointerEvent::Kind::Down:
            if (mouse)
                MouseButton(0, true, p);
            else
                FingerDown(pointerId, p);
            break;
        case PointerEvent::Kind::Move:
            if (mouse)
                MouseMoved(p);
            else
                FingerMoved(pointerId, p);
            break;
        case PointerEvent::Kind::Up:
        case PointerEvent::Kind::Cancel:
            if (mouse)
                MouseButton(0, false, p);
            else
                FingerUp(pointerId, p);
            break;
    }
}

void InputSystem::Key(KeyCode key, bool down) {
    size_t k = size_t(key);
    // Key repeats stop here, so keyDown marks just the first press. A press and release within one
    // frame leave both edge flags set.
    if (key == KeyCode::None || k >= size_t(KeyCode::Count) || _state.keyHeld[k] == down) return;
    _state.keyHeld[k] = down;
    (down ? _state.keyDown : _state.keyUp)[k] = true;
    _state.keyChanges.push_back({key, down});
}

void InputSystem::ReleaseAll() {
    State& s = _state;
    for (size_t k = 0; k < s.keyHeld.size(); ++k)
        if (s.keyHeld[k]) Key(KeyCode(k), false);
    // Walks a copy because FingerUp erases from the real list. Lifting finger 0 also clears mouse
    // button 0, so the loop below doesn't release it again.
    for (auto fingers = s.fingers; auto& [device, id] : fingers) {
        for (const Touch& t : s.touches)
            if (t.fingerId == id) FingerUp(device, t.position);
    }
    for (int b = 0; b < 3; ++b)
        if (s.mouseHeld[size_t(b)]) MouseButton(b, false, s.mouse);
}

}  // namespace engine
