#pragma once
// Canvas: the root of a screen-space UI, drawn over the world. Its elements are laid out in
// canvas units, scaled to the screen from `referenceResolution` (1080 x 1920, the phone portrait
// the UI is designed for): the scale factor blends the width and height ratios geometrically by
// `matchWidthOrHeight` (0: follow the width, 1: the height). Canvases draw in `sortingOrder`
// (higher on top) and, inside one, in hierarchy order (later siblings and children on top).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;

class Canvas final : public Behaviour {
    ENGINE_COMPONENT(Canvas)

    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Screen pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    // The same for a screen of `width` x `height` pixels and a canvas of the given settings.
    static float ScaleFactorFor(int width, int height, Vector2 reference = {1080, 1920}, float match = 0.5f);
    // A root canvas object: a Canvas and a RectTransform.
    static Canvas& Create(std::string name = "Canvas");

    // Active and enabled root canvases, lowest sortingOrder first (ties: enabling order).
    static std::vector<Canvas*> RootCanvases();
    // The same into `out` (emptied first), which keeps its storage from call to call.
    static void RootCanvases(std::vector<Canvas*>& out);
    static void ForgetAll();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The last factor worked out and what it was worked out from: every layout of every element
    // asks for it, and its logarithms and power cost more than the rest of a layout step.
    struct KeptFactor {
        int width = -1, height = -1;
        Vector2 reference;
        float match = 0;
        float factor = 1;
    };
    mutable KeptFactor _kept;
};

}  // namespace engine
