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
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float w = std::log2(float(Screen::width()) / referenceResolution.x);
    float h = std::log2(float(Screen::height()) / referenceResolution.y);
    return std::pow(2.0f, Mathf::Lerp(w, h, matchWidthOrHeight));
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
    for (Canvas* c : List().Live()) {
        if (!c->isActiveAndEnabled()) continue;
        // A canvas inside another is drawn as part of that one.
        GameObject* parent = c->gameObject().parent();
        if (parent && parent->GetComponentInParent<Canvas>()) continue;
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::ForgetAll() {
    List().Clear();
}

}  // namespace engine
