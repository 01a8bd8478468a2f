/*
 * Turns pointer events into a stick vector and moves the handle to match. A press runs the drag
 * code, which divides the pointer's offset by the drawn radius, drops an unused axis, lets
 * HandleInput apply the dead zone and the length limit, and then places the handle. The order
 * matters, because each step rewrites the shared _input that the next one reads.
 */
#include "engine/packages/Joystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Joystick::SetHandleRange(float value) {
    _handleRange = std::abs(value);
}
void Joystick::SetDeadZone(float value) {
    _deadZone = std::abs(value);
}

void Joystick::Start() {
    if (!GetComponentInParent<Canvas>(true))
        Log::Error("JOYSTICK: '" + gameObject().GetName() + "' is not inside a canvas");
    const Vector2 centre{0.5f, 0.5f};
    if (RectTransform* bg = background.Get()) bg->pivot = centre;
    if (RectTransform* h = handle.Get()) {
        h->anchorMin = h->anchorMax = h->pivot = centre;
        h->anchoredPosition = {};
    }
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
    OnDrag(eventData);
}

void Joystick::OnDrag(PointerEventData& eventData) {
    RectTransform* bg = background.Get();
    if (!bg) return;
    Vector2 centre = bg->position();
    // The radius in screen pixels: half the background's size as drawn (canvas scale and the
    // element's own scales included).
    Vector2 radius = bg->rect().size() * 0.5f;
    // Offsets are in screen pixels but the handle is placed in canvas units, hence two radii. With
    // radius 50 and pixel scale 2, an offset of 80 gives input 0.8 and, at handle range 1, a
    // handle position of 40.
    Vector2 pixelRadius = Vector2::Scale(radius, bg->PixelScale());
    // A background without area would mean dividing by zero, so the previous input stays.
    if (pixelRadius.x <= 0 || pixelRadius.y <= 0) return;
    Vector2 offset = eventData.position - centre;
    _input = {offset.x / pixelRadius.x, offset.y / pixelRadius.y};
    // Runs before the magnitude is taken, so movement along the dropped axis cannot lift the input
    // over the dead zone.
    FormatInput();
    HandleInput(_input.magnitude(), _input.normalized(), radius);
    if (RectTransform* h = handle.Get()) h->anchoredPosition = Vector2::Scale(_input, radius) * _handleRange;
}

void Joystick::OnPointerUp(PointerEventData&) {
    _input = {};
    if (RectTransform* h = handle.Get()) h->anchoredPosition = {};
}

void Joystick::HandleInput(float magnitude, Vector2 normalised, Vector2) {
    if (magnitude > _deadZone) {
        if (magnitude > 1) _input = normalised;
    } else {
        _input = {};
    }
}

void Joystick::FormatInput() {
    if (axisOptions == AxisOptions::Horizontal)
        _input = {_input.x, 0};
    else if (axisOptions == AxisOptions::Vertical)
        _input = {0, _input.y};
}

float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
    if (value == 0) return value;
    if (axisOptions == AxisOptions::Both) {
        // Measured from straight up: (0.3, 0.9) lies at about 18 degrees, so Horizontal snaps to 0
        // and Vertical to 1, while a 45-degree diagonal sets both.
        float angle = Vector2::Angle(_input, Vector2::up());
        if (snapAxis == AxisOptions::Horizontal) {
            if (angle < 22.5f || angle > 157.5f) return 0;
            return value > 0 ? 1.0f : -1.0f;
        }
        if (angle > 67.5f && angle < 112.5f) return 0;
        return value > 0 ? 1.0f : -1.0f;
    }
    return value > 0 ? 1.0f : -1.0f;
}

Vector2 Joystick::ScreenPointToAnchoredPosition(Vector2 screenPosition) const {
    auto* base = GetComponent<RectTransform>();
    Vector2 local;
    if (!base || !base->ScreenPointToLocalPoint(screenPosition, local)) return {};
    // From the base's pivot-centred space to an anchored position under the background's anchors.
    Rect r = base->rect();
    Vector2 anchor = background ? background->anchorMax : Vector2{0.5f, 0.5f};
    // Subtracts the anchor's place in the rectangle. For a 200 by 100 rectangle with a centred
    // pivot and anchor (0, 0), that place is (-100, -50), so local (0, 0) becomes (100, 50).
    return local - (r.min() + Vector2::Scale(anchor, r.size()));
}

}  // namespace engine
