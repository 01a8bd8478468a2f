#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledSet.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
EnabledSet<Canvas>& List() {
    static EnabledSet<Canvas> list;
    return list;
}
}  // namespace

float Canvas::scaleFactor() const {
    return ScaleFactorFor(Screen::width(), Screen::height(), referenceResolution, matchWidthOrHeight);
}

float Canvas::ScaleFactorFor(int width, int height, Vector2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0) return 1;
    float w = std::log2(float(width) / reference.x);
    float h = std::log2(float(height) / reference.y);
    return std::pow(2.0f, Mathf::Lerp(w, h, match));
}

Canvas& Canvas::Create(std::string name) {
    RectTransform& rt = RectTransform::Create(std::move(name));
    return rt.gameObject().AddComponent<Canvas>();
}

void Canvas::OnEnable() {
    EventSystem::Get();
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
