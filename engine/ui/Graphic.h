#pragma once
// Graphic: the base of UI elements that draw (Image, Text) and can be hit by the pointer. Needs a
// RectTransform on its object. `color` is the authored colour; `tint` is set by controls (a
// pressed button darkens its graphic) and multiplies it when drawn.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Painter;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    Color tint = Color::white();

    RectTransform* rectTransform() const;
    // Whether a pointer at this screen point hits this graphic (its rectangle by default).
    virtual bool Raycast(Vector2 screen) const;
    virtual void DrawGraphic(Painter& painter) = 0;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    Color DrawColor() const { return color * tint; }
};

}  // namespace engine
