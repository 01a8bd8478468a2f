#pragma once
// The pointer handler interfaces of the UI event system. A component implements the ones it
// wants; the event system finds, from the topmost raycast target under the pointer upwards, the
// first component implementing each.
//
// Order for one press: OnPointerDown (on press), OnDrag (each move while pressed, on the object
// found at the press), OnPointerUp (on release, to the object that took the press), then
// OnPointerClick when the release is over the object that would take the click at the press.

#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
