/*
 * Lays a UI element out against its parent and maps its own space to screen pixels. ComputeLayout
 * recurses to the topmost element, starts there from the screen's size, and on the way back places
 * each rectangle in its parent's and multiplies the maps. Position, corners, hit tests and pixel
 * scale read that map, while SetPosition inverts the parent's to turn pixels into canvas units.
 * Layouts are not stored here, so a changed anchor or scale shows in the next call.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

// The product applies `o` first, then this map, so a parent's map goes on the left. Scale 2 times
// a shift of (3, 0) gives tx = 6.
RectTransform::Affine RectTransform::Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

bool RectTransform::Affine::Invert(Affine& out) const {
    float det = a * d - b * c;
    // The determinant is the factor by which areas grow; near 0 the plane is flattened and has no
    // way back. `out` is then left as it was.
    if (std::abs(det) < 1e-12f) return false;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    out = {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    return true;
}

RectTransform& RectTransform::Create(std::string name, RectTransform* parent) {
    GameObject& go = parent ? GameObject::Create(std::move(name), parent->transform())
                            : GameObject::Create(std::move(name));
    return go.AddComponent<RectTransform>();
}

// Canvas's factory is defined with the RectTransform it is built on, so the canvas's source needs
// no RectTransform.
Canvas& Canvas::Create(std::string name) {
    RectTransform& rt = RectTransform::Create(std::move(name));
    return rt.gameObject().AddComponent<Canvas>();
}

RectTransform* RectTransform::parentRectTransform() const {
    GameObject* p = gameObject().parent();
    // Null also when the parent object has no RectTransform: the element then counts as a root,
    // even if one sits higher up.
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>(true);
}

namespace {
// A root canvas's rectangle is the screen in canvas units.
bool IsRootCanvas(const RectTransform& r) {
    // A canvas below another RectTransform is not a root and is laid out by its anchors.
    return r.GetComponent<Canvas>() != nullptr && r.parentRectTransform() == nullptr;
}
}  // namespace

Rect RectTransform::parentRect() const {
    if (RectTransform* p = parentRectTransform()) return p->rect();
    Canvas* c = GetComponent<Canvas>();
    float s = c ? c->scaleFactor() : 1.0f;
    // A 1920x1080 screen at scale factor 2 gives {-480, -270, 960, 540}: canvas units around the
    // screen's centre.
    Vector2 size{float(Screen::width()) / s, float(Screen::height()) / s};
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

// `parent`: the parent element's rectangle (or the screen's, for a root).
Rect RectTransform::RectIn(const Rect& parent) const {
    return RectIn(parent, IsRootCanvas(*this));
}

Rect RectTransform::RectIn(const Rect& parent, bool rootCanvas) const {
    Vector2 size;
    if (rootCanvas) {
        size = parent.size();
    } else {
        // Anchors 0 and 1 across a parent 800 wide with a sizeDelta of -20 give a width of 780.
        size = Vector2::Scale(anchorMax - anchorMin, parent.size()) + sizeDelta;
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    return RectIn(parentRect());
}

RectTransform::Layout RectTransform::ComputeLayout() const {
    RectTransform* p = parentRectTransform();
    // Only an element with no parent element looks for its canvas: a root canvas fills the screen.
    Canvas* c = p ? nullptr : GetComponent<Canvas>();
    const bool rootCanvas = c != nullptr;
    Layout parent;
    if (p) {
        parent = p->ComputeLayout();
    } else {
        const float s = c ? c->scaleFactor() : 1.0f;
        const Vector2 size{float(Screen::width()) / s, float(Screen::height()) / s};
        parent.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        // A root element without a canvas: canvas units are pixels, origin at the screen's centre.
        parent.toScreen = {1, 0, 0, 1, float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f};
    }
    const Rect own = RectIn(parent.rect, rootCanvas);
    // Returns before the Transform is read, so a root canvas's own rotation, scale and
    // anchoredPosition have no effect.
    if (rootCanvas) {
        float k = c->scaleFactor();
        // The root sits at the screen's centre, scaled from canvas units to pixels.
        return {own, {k, 0, 0, k, float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f}};
    }
    const Transform& t = transform();
    Vector3 s = t.localScale();
    // Most elements are not turned: their angle is exactly 0 without working out Euler angles.
    const Quaternion q = t.localRotation();
    float cs = 1, sn = 0;
    // With x, y and z all 0 there is no turn. The test of w against itself is true only for NaN,
    // which must not pass as unturned.
    if (q.x != 0 || q.y != 0 || q.z != 0 || q.w != q.w) {
        float angle = t.localEulerAngles().z * Mathf::Deg2Rad;
        cs = std::cos(angle);
        sn = std::sin(angle);
    }
    const Rect& pr = parent.rect;
    // Anchors count from the parent's lower left corner, not its origin. In a parent {-400, -300,
    // 800, 600}, both anchors at (1, 1) give (400, 300); an anchoredPosition of (-50, -20) puts
    // the pivot at (350, 280).
    Vector2 aMin = pr.min() + Vector2::Scale(anchorMin, pr.size());
    Vector2 aMax = pr.min() + Vector2::Scale(anchorMax, pr.size());
    Vector2 pivotPos = aMin + Vector2::Scale(aMax - aMin, pivot) + anchoredPosition;
    // Scales along the element's own axes first, then turns, then shifts to the pivot.
    Affine local{cs * s.x, sn * s.x, -sn * s.y, cs * s.y, pivotPos.x, pivotPos.y};
    return {own, parent.toScreen * local};
}

RectTransform::Affine RectTransform::LocalToScreenMatrix() const {
    return ComputeLayout().toScreen;
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    return LocalToScreenMatrix().Apply(local);
}

Vector3 RectTransform::position() const {
    return LocalToScreen({0, 0});
}

void RectTransform::SetPosition(Vector3 screen) {
    if (IsRootCanvas(*this)) return;  // the root canvas always fills the screen
    Vector2 now = position();
    Affine parentM;
    if (RectTransform* p = parentRectTransform()) {
        parentM = p->LocalToScreenMatrix();
    } else {
        parentM = {1, 0, 0, 1, float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f};
    }
    Affine inv;
    if (!parentM.Invert(inv)) return;
    // Both points go through the parent's inverse because anchoredPosition is measured in the
    // parent's space. Under a parent scale of 2, a move of 100 pixels adds 50.
    Vector2 delta = inv.Apply(Vector2{screen.x, screen.y}) - inv.Apply(now);
    anchoredPosition += delta;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Layout layout = ComputeLayout();
    const Rect& r = layout.rect;
    const Affine& m = layout.toScreen;
    Vector2 bl = m.Apply(r.min()), tl = m.Apply({r.x, r.y + r.height}), tr = m.Apply(r.max()),
            br = m.Apply({r.x + r.width, r.y});
    // The corners are named in own space, so on an element turned by 180 degrees the first lies at
    // the upper right of the screen.
    return {Vector3(bl), Vector3(tl), Vector3(tr), Vector3(br)};
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
    Affine inv;
    if (!LocalToScreenMatrix().Invert(inv)) return false;
    local = inv.Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    // Testing in own space keeps the hit area exact for turned elements.
    return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}

Vector2 RectTransform::PixelScale() const {
    Affine m = LocalToScreenMatrix();
    // Column lengths ignore rotation and sign: canvas scale 2 and own scale -1.5 give 3.
    return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
}

}  // namespace engine
