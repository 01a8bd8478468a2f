#pragma once
// EventSystem: routes pointer presses, drags and releases to the UI, and draws the canvases.
//
// At the platform-events point of each frame (after the input system) it replays this frame's
// pointer events in order. A press goes to the topmost raycast target under the pointer
// (highest canvas sorting order, then latest in hierarchy order); from there upwards the first
// component implementing each handler interface takes that part of the gesture (see
// EventHandlers.h). Disabled behaviours and inactive objects take nothing. Each pointer id is a
// gesture of its own, so two fingers can hold two controls.

#include <deque>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Graphic;

class Graphic;
class Component;
class GameObject;

class EventSystem final : public EngineSystem, public OverlayPass {
public:
    // The one event system; registered (after the input system) on first use.
    static EventSystem& Get();

    // Raycast targets under the screen point, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screen) const;
    Graphic* Raycast(Vector2 screen) const;
    // Whether the pointer is over a UI raycast target. -1 asks about the mouse position.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The topmost raycast target under the pointer's latest press, held or just released (kept
    // until its next press), so that world controls can leave presses on the UI alone; null when
    // that press began off the UI.
    GameObject* PressedObject(int pointerId) const;
    // The graphics of every root canvas in drawing order.
    std::vector<Graphic*> GraphicsInDrawOrder() const;

    void OnPlatformEvents() override;
    void OnReset() override;
    int order() const override { return 100; }
    void DrawOverlay(Painter& painter) override;

    // Handles one pointer event (the frame does it for each of the frame's events).
    void Down(int pointerId, Vector2 position);
    void Move(int pointerId, Vector2 position);
    void Up(int pointerId, Vector2 position);

private:
    EventSystem() = default;
    struct Gesture {
        int pointerId = 0;
        bool pressed = false;
        PointerEventData data;
        Ref<Component> press, drag, click;
        Ref<GameObject> pressObject;
        Ref<GameObject> pressHit;
    };
    Gesture& GestureFor(int pointerId);
    // The graphics in drawing order into `out`, through storage kept from frame to frame.
    void CollectGraphics(std::vector<Graphic*>& out) const;
    std::deque<Gesture> _gestures;
    // Scratch lists: one for drawing, one for raycasts, so a raycast made while drawing is safe.
    mutable std::vector<Canvas*> _canvases;
    mutable std::vector<Graphic*> _drawn, _raycast;
    std::vector<PointerEvent> _events;
    bool _replaying = false;
};

}  // namespace engine
