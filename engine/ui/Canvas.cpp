/*
 * Keeps the set of enabled canvases and works out how many screen pixels one canvas unit takes.
 * Enabling a canvas also brings in the event system, which asks for the sorted roots when it draws
 * or hit-tests, so the order made here decides both what lies on top and what takes a press.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledSet.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/ui/JoinEventSystem.h"

namespace engine {
namespace {
EnabledSet<Canvas>& List() {
    static EnabledSet<Canvas> list;
    return list;
}
}  // namespace

float Canvas::scaleFactor() const {
    const int width = Screen::width(), height = Screen::height();
    KeptFactor& k = _kept;
    // Exact comparisons: Vector2's == allows a tolerance.
    if (k.width != width || k.height != height || k.reference.x != referenceResolution.x ||
        k.reference.y != referenceResolution.y || k.match != matchWidthOrHeight)
        k = {width, height, referenceResolution, matchWidthOrHeight,
             ScaleFactorFor(width, height, referenceResolution, matchWidthOrHeight)};
    return k.factor;
}

// Blending the logarithms makes opposite ratios cancel out: twice the reference width and half its
// height at match 0.5 give 1 and -1, so 2^0 = 1, where a plain average would give 1.25. A
// reference side of zero or less cannot be divided by and yields 1.
float Canvas::ScaleFactorFor(int width, int height, Vector2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0) return 1;
    float w = std::log2(float(width) / reference.x);
    float h = std::log2(float(height) / reference.y);
    return std::pow(2.0f, Mathf::Lerp(w, h, match));
}

void Canvas::OnEnable() {
    JoinEventSystem();
    List().Add(this);
}

void Canvas::OnDisable() {
    List().Remove(this);
}

void Canvas::OnDestroy() {
    OnDisable();
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    RootCanvases(out);
    return out;
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    List().ForEachLive([&out](Canvas* c) {
        if (!c->isActiveAndEnabled()) return;
        // A canvas inside another is drawn as part of that one.
        GameObject* parent = c->gameObject().parent();
        if (parent && parent->GetComponentInParent<Canvas>()) return;
        out.push_back(c);
    });
    // Insertion sort: stable without the scratch buffer std::stable_sort takes, and a handful of
    // canvases arrive nearly sorted.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j)
            std::swap(out[j], out[j - 1]);
}

void Canvas::ForgetAll() {
    List().Clear();
}

}  // namespace engine
