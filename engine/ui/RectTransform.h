#pragma once
// RectTransform: the rectangle of a screen-space UI element, laid out in its parent's rectangle.
//
// Layout: the anchors (fractions of the parent's rectangle, 0..1) mark a reference area; the size
// is that area's size plus `sizeDelta`; the `pivot` (fractions of the own rectangle) sits at the
// anchors' reference point (interpolated by the pivot) plus `anchoredPosition`. With both anchors
// at one point, `sizeDelta` is simply the size. Units are canvas units: screen pixels divided by
// the canvas's scale factor.
//
// The element's Transform contributes its local rotation (about z) and scale; its position is not
// used: a UI element is placed through its RectTransform (SetPosition moves it to a screen point).
// World space for UI is the screen: positions and corners are screen pixels, origin bottom-left.
// A RectTransform whose object holds the root Canvas fills the screen.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Canvas;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform final : public Component {
    ENGINE_COMPONENT(RectTransform)

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // A new child element under `parent` (or a root element when null, e.g. for a canvas).
    static RectTransform& Create(std::string name, RectTransform* parent = nullptr);

    // Own rectangle in own space (origin at the pivot), in canvas units.
    Rect rect() const;
    // The rectangle of the parent element (or the screen for a root canvas), in the parent's space.
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;
    // The canvas this element belongs to (the nearest one above, including its own object).
    Canvas* canvas() const;

    // Screen position of the pivot.
    Vector3 position() const;
    // Moves the element so that its pivot lands on the screen point (changes anchoredPosition).
    void SetPosition(Vector3 screen);
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // A screen point in own space (origin at the pivot, canvas units); false when the element is
    // scaled to nothing and has no such point.
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // Own space to screen pixels.
    Vector2 LocalToScreen(Vector2 local) const;
    // Screen pixels per canvas unit along this element's x and y (canvas scale times own scales).
    Vector2 PixelScale() const;

    // An affine map of the plane (for UI layout); columns are the images of x and y.
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
        Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        Affine operator*(const Affine& o) const;
        bool Invert(Affine& out) const;
    };
    // Own space (origin at the pivot) to screen pixels.
    Affine LocalToScreenMatrix() const;

    RectTransform() = default;

private:
    // The own rectangle and the map to the screen together, from one walk up the parents (each
    // parent's rectangle is needed for both).
    struct Layout {
        Rect rect;
        Affine toScreen;
    };
    Layout ComputeLayout() const;
    Rect RectIn(const Rect& parent) const;
    Rect RectIn(const Rect& parent, bool rootCanvas) const;
};

}  // namespace engine
