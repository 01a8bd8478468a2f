#pragma once
// InputSystem: fills the Input state at the platform-events point of each frame (step 1).
//
// A frame: the flags of the last frame (pressed/released this frame, touch phases, pointer
// events) are cleared; the source reports its events through the feed calls below; then the
// axes move towards their keys. Without a source (headless) nothing changes. A sink, when set,
// sees each frame's pointer events and key changes right after the source reported them (a
// recorder writes them down; a RecordedInput source feeds them back).

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class InputSystem final : public EngineSystem {
public:
    // The one input system; registered with the frame loop on first use.
    static InputSystem& Get();

    void SetSource(std::unique_ptr<InputSource> source);
    InputSource* source() const { return _source.get(); }

    // Feed calls, for sources. Pointer ids: see Input. Positions in screen pixels, bottom-left.
    void MouseMoved(Vector2 position);
    void MouseButton(int button, bool down, Vector2 position);
    // A real finger; `deviceFinger` is the platform's id, mapped onto the lowest free pointer id.
    void FingerDown(long long deviceFinger, Vector2 position);
    void FingerMoved(long long deviceFinger, Vector2 position);
    void FingerUp(long long deviceFinger, Vector2 position);
    // A pointer of a script or a recording: pointer 0 goes through the mouse's left button, the way
    // a desktop player's finger does; others are fingers with their pointer id as device id, so the
    // ids handed out follow the same presses and releases. A cancel lets go like a release.
    void Pointer(PointerEvent::Kind kind, int pointerId, Vector2 position);
    void Key(KeyCode key, bool down);
    // Everything held is let go (focus lost: no key stays stuck down).
    void ReleaseAll();

    void OnPlatformEvents() override;
    void OnReset() override;

    struct AxisDef {
        std::string name;
        KeyCode negative, positive, altNegative, altPositive;
        float value = 0;
    };
    struct State {
        Vector2 mouse;
        std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
        std::array<bool, size_t(KeyCode::Count)> keyHeld{}, keyDown{}, keyUp{};
        std::vector<Touch> touches;
        std::vector<PointerEvent> events;
        std::vector<KeyChange> keyChanges;
        std::vector<std::pair<long long, int>> fingers;  // device finger -> pointer id
        std::vector<AxisDef> axes;
        double lastSeconds = -1;
    };
    const State& state() const { return _state; }

    // Called once per frame after the source's pump; a fresh start forgets it.
    using Sink = std::function<void(const State&)>;
    void SetSink(Sink sink) { _sink = std::move(sink); }

private:
    InputSystem();
    void PointerDown(int id, Vector2 position);
    void PointerMoved(int id, Vector2 position);
    void PointerUp(int id, Vector2 position);
    void BeginFrame();
    void UpdateAxes();
    static std::vector<AxisDef> DefaultAxes();

    std::unique_ptr<InputSource> _source;
    Sink _sink;
    State _state;
};

}  // namespace engine
