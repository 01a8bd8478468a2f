/*
 * Turns the frame's pointer events into handler calls and draws the graphics of the root canvases.
 * Down finds the handlers for a press and stores them in the pointer's Gesture; Move and Up work
 * from what it stored. Drawing and hit-testing walk the same order from CollectGraphics, forwards
 * to draw and backwards to hit, so the graphic drawn last is hit first. Handlers can change the UI
 * or the input, so receivers are checked again just before a call and data is passed as a copy.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/JoinEventSystem.h"

namespace engine {
namespace {
// A component that is not a Behaviour has no enabled state, so an active object is enough for it.
bool Receives(Component& c) {
    if (!c.gameObject().activeInHierarchy()) return false;
    auto* b = ComponentCast<Behaviour>(&c);
    return !b || b->isActiveAndEnabled();
}

// The first component from `start` upwards that implements the interface.
template <class Handler>
Component* FindHandler(GameObject* start) {
    for (GameObject* g = start; g; g = g->parent())
        for (auto& c : g->components())
            if (ComponentCast<Handler>(c.get()) && Receives(*c)) return c.get();
    return nullptr;
}

// Checks a stored component again at the time of the call. If it is gone or disabled since the
// press, the event is dropped, not handed to a handler further up.
template <class Handler>
Handler* As(const Ref<Component>& c) {
    Component* raw = c.Get();
    return raw && Receives(*raw) ? ComponentCast<Handler>(raw) : nullptr;
}

// Parents come before their children and siblings keep their order, which is the drawing order. An
// inactive object cuts off its whole subtree, while a disabled graphic leaves out only itself.
void Collect(GameObject& go, std::vector<Graphic*>& out) {
    if (!go.activeInHierarchy()) return;
    for (auto& c : go.components())
        if (auto* g = ComponentCast<Graphic>(c.get()); g && g->isActiveAndEnabled()) out.push_back(g);
    for (auto& child : go.children()) Collect(*child, out);
}
}  // namespace

EventSystem& EventSystem::Get() {
    static EventSystem* system = [] {
        // Input first: pointer events must be in before the UI replays them.
        InputSystem::Get();
        static EventSystem instance;
        FrameLoop::AddSystem(&instance);
        RenderSystem::Get().AddOverlayPass(&instance);
        return &instance;
    }();
    return *system;
}

void EventSystem::CollectGraphics(std::vector<Graphic*>& out) const {
    out.clear();
    Canvas::RootCanvases(_canvases);
    for (Canvas* canvas : _canvases) Collect(canvas->gameObject(), out);
}

void JoinEventSystem() { EventSystem::Get(); }

std::vector<Graphic*> EventSystem::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    CollectGraphics(out);
    return out;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<Graphic*> hits;
    for (Graphic* g : GraphicsInDrawOrder())
        if (g->raycastTarget && g->Raycast(screen)) hits.push_back(g);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Graphic* EventSystem::Raycast(Vector2 screen) const {
    CollectGraphics(_raycast);
    // Walks from the topmost graphic down; one with raycastTarget off lets the pointer through to
    // what lies below.
    for (auto it = _raycast.rbegin(); it != _raycast.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->Raycast(screen)) return *it;
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId < 0) return Raycast(Input::mousePosition()) != nullptr;
    for (const Touch& t : Input::touches())
        if (t.fingerId == pointerId) return Raycast(t.position) != nullptr;
    return false;
}

GameObject* EventSystem::PressedObject(int pointerId) const {
    // Up leaves the gesture in place and clears only its pressed flag, so the answer outlasts the
    // release.
    for (const Gesture& g : _gestures)
        if (g.pointerId == pointerId) return g.pressHit.Get();
    return nullptr;
}

void EventSystem::DrawOverlay(Painter& painter) {
    CollectGraphics(_drawn);
    for (Graphic* g : _drawn) g->DrawGraphic(painter);
}

EventSystem::Gesture& EventSystem::GestureFor(int pointerId) {
    for (Gesture& g : _gestures)
        if (g.pointerId == pointerId) return g;
    // A deque keeps references to its elements valid when it grows at the end, so a handler that
    // starts another pointer's gesture does not upset a caller holding one.
    Gesture& g = _gestures.emplace_back();
    g.pointerId = pointerId;
    return g;
}

void EventSystem::OnPlatformEvents() {
    // A copy: handlers may change input, or start frames of their own in tests. The outermost
    // replay copies into storage kept from frame to frame; a nested one takes its own.
    std::vector<PointerEvent> nested;
    const bool outermost = !_replaying;
    std::vector<PointerEvent>& events = outermost ? _events : nested;
    events.assign(Input::pointerEvents().begin(), Input::pointerEvents().end());
    _replaying = true;
    for (const PointerEvent& e : events) {
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                Down(e.pointerId, e.position);
                break;
            case PointerEvent::Kind::Move:
                Move(e.pointerId, e.position);
                break;
            case PointerEvent::Kind::Up:
            case PointerEvent::Kind::Cancel:
                Up(e.pointerId, e.position);
                break;
        }
    }
    // A nested replay must leave the flag set, or the next nested one would refill the list the
    // outermost loop is still walking.
    if (outermost) _replaying = false;
}

void EventSystem::Down(int pointerId, Vector2 position) {
    Gesture& g = GestureFor(pointerId);
    // A second press without a release first ends the old one at its last position, so the control
    // that was held gets its OnPointerUp.
    if (g.pressed) Up(pointerId, g.data.position);
    // Looked up again because Up runs handlers, and a reset among them would have emptied the
    // gestures.
    Gesture& gesture = GestureFor(pointerId);
    Graphic* hit = Raycast(position);
    GameObject* hitObject = hit ? &hit->gameObject() : nullptr;
    gesture.pressed = true;
    gesture.pressHit = hitObject;
    gesture.data = PointerEventData{pointerId, position, {}, position, nullptr, hitObject, false};
    Component* press = FindHandler<IPointerDownHandler>(hitObject);
    Component* click = FindHandler<IPointerClickHandler>(hitObject);
    gesture.press = press;
    gesture.drag = FindHandler<IDragHandler>(hitObject);
    gesture.click = click;
    // The press belongs to the object that handles it, or else to the one that would click.
    GameObject* pressObject = press ? &press->gameObject() : click ? &click->gameObject() : hitObject;
    gesture.pressObject = pressObject;
    gesture.data.pointerPress = pressObject;
    if (auto* h = As<IPointerDownHandler>(gesture.press)) {
        PointerEventData data = gesture.data;
        h->OnPointerDown(data);
    }
}

void EventSystem::Move(int pointerId, Vector2 position) {
    Gesture& g = GestureFor(pointerId);
    if (!g.pressed) return;
    // The delta counts from the previous event, not from the press: a press at (100, 200) moved to
    // (110, 205) and then to (112, 205) gives (10, 5), then (2, 0).
    g.data.delta = position - g.data.position;
    g.data.position = position;
    g.data.dragging = true;
    Graphic* hit = Raycast(position);
    g.data.pointerCurrentRaycast = hit ? &hit->gameObject() : nullptr;
    if (auto* h = As<IDragHandler>(g.drag)) {
        PointerEventData data = g.data;
        h->OnDrag(data);
    }
}

void EventSystem::Up(int pointerId, Vector2 position) {
    Gesture& g = GestureFor(pointerId);
    if (!g.pressed) return;
    // Cleared before any handler runs, so a nested Up for the same pointer returns early.
    g.pressed = false;
    g.data.delta = position - g.data.position;
    g.data.position = position;
    Graphic* hit = Raycast(position);
    GameObject* hitObject = hit ? &hit->gameObject() : nullptr;
    g.data.pointerCurrentRaycast = hitObject;
    // The data and the click target are copied out first, since OnPointerUp may lead to a new
    // press or a reset that overwrites or removes this gesture.
    PointerEventData data = g.data;
    Ref<Component> click = g.click;
    // Searched from the object that took the press, so a control still hears of the release when
    // the pointer has slid off it.
    if (auto* h = As<IPointerUpHandler>(Ref<Component>(FindHandler<IPointerUpHandler>(g.pressObject.Get()))))
        h->OnPointerUp(data);
    // A click needs the release over the same control that took the press.
    if (click && FindHandler<IPointerClickHandler>(hitObject) == click.Get())
        if (auto* h = As<IPointerClickHandler>(click)) h->OnPointerClick(data);
}

void EventSystem::OnReset() {
    _gestures.clear();
}

}  // namespace engine
