#pragma once
// Joystick: the screen joystick package's base. It sits on a UI element (the touch area, with a
// raycast-target image) and reads the pointer through press, drag and release:
//
// - `input` is the pointer's offset from the centre of `background`, divided by the
//   background's radius in screen pixels; zero when its length is at most `deadZone`, normalised
//   when longer than 1, so its length never exceeds 1. Axis options keep only one component.
// - `handle` is placed at input × radius × `handleRange` (anchored position inside the
//   background).
// - Horizontal and Vertical read the input, snapped to -1/0/1 when `snapX`/`snapY` are set
//   (with both axes, by the 45-degree sectors around each axis).
//
// Derived joysticks override OnPointerDown, OnDrag, OnPointerUp and HandleInput and call the base
// versions. The base release sets the input to zero and recentres the handle, so an override
// that reads the input at release must do so before calling Joystick::OnPointerUp.
// The joystick and its background and handle are expected inside a Canvas; the background's and
// handle's pivots and the handle's anchors are centred at start.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class AxisOptions { Both, Horizontal, Vertical };

class Joystick : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
    ENGINE_COMPONENT(Joystick)

    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;

    float Horizontal() const { return snapX ? SnapFloat(_input.x, AxisOptions::Horizontal) : _input.x; }
    float Vertical() const { return snapY ? SnapFloat(_input.y, AxisOptions::Vertical) : _input.y; }
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    Vector2 input() const { return _input; }

    // Negative values are taken as their size.
    float HandleRange() const { return _handleRange; }
    void SetHandleRange(float value);
    float DeadZone() const { return _deadZone; }
    void SetDeadZone(float value);

    void Start() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    // The anchored position in this joystick's rectangle at which the background's pivot would
    // sit over the screen point (to move a floating background under the finger).
    Vector2 ScreenPointToAnchoredPosition(Vector2 screenPosition) const;

protected:
    Vector2 _input;
    // Applies the dead zone and the length limit; `radius` is the background's in canvas units.
    virtual void HandleInput(float magnitude, Vector2 normalised, Vector2 radius);

private:
    void FormatInput();
    float SnapFloat(float value, AxisOptions snapAxis) const;
    float _handleRange = 1;
    float _deadZone = 0;
};

}  // namespace engine
