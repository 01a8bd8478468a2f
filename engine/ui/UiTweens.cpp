/*
 * Each shortcut wraps a component's property in a getter and a setter and hands both to Tween::To.
 * The lambdas hold plain pointers, so SetTarget matters: it ties the tween to the component those
 * pointers lead to.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Transform.h"

namespace engine {

Tween UiTweens::Color(Graphic& g, engine::Color end, float seconds) {
    Graphic* p = &g;
    return Tween::To([p] { return p->color; }, [p](engine::Color c) { p->color = c; }, end, seconds)
        .SetTarget(&g);
}

// Fades the authored colour's alpha and leaves `tint` to the controls.
Tween UiTweens::Fade(Graphic& g, float endAlpha, float seconds) {
    Graphic* p = &g;
    return Tween::To([p] { return p->color.a; }, [p](float a) { p->color.a = a; }, endAlpha, seconds)
        .SetTarget(&g);
}

Tween UiTweens::FillAmount(Image& image, float end, float seconds) {
    Image* p = &image;
    return Tween::To([p] { return p->fillAmount; }, [p](float v) { p->fillAmount = v; }, end, seconds)
        .SetTarget(&image);
}

Tween UiTweens::Value(Slider& slider, float end, float seconds) {
    Slider* p = &slider;
    // SetValue clamps and, with wholeNumbers, rounds each step. Going from 0 to 3, a step at 0.4
    // stays at 0 and raises no event.
    return Tween::To([p] { return p->value(); }, [p](float v) { p->SetValue(v); }, end, seconds)
        .SetTarget(&slider);
}

Tween UiTweens::AnchorPos(RectTransform& rect, Vector2 end, float seconds) {
    RectTransform* p = &rect;
    return Tween::To([p] { return p->anchoredPosition; }, [p](Vector2 v) { p->anchoredPosition = v; }, end,
                     seconds)
        .SetTarget(&rect);
}

Tween UiTweens::AnchorPosX(RectTransform& rect, float end, float seconds) {
    RectTransform* p = &rect;
    // Writes x alone, so a tween of y can run on the same element.
    return Tween::To([p] { return p->anchoredPosition.x; }, [p](float v) { p->anchoredPosition.x = v; }, end,
                     seconds)
        .SetTarget(&rect);
}

Tween UiTweens::AnchorPosY(RectTransform& rect, float end, float seconds) {
    RectTransform* p = &rect;
    return Tween::To([p] { return p->anchoredPosition.y; }, [p](float v) { p->anchoredPosition.y = v; }, end,
                     seconds)
        .SetTarget(&rect);
}

Tween UiTweens::Scale(RectTransform& rect, Vector3 end, float seconds) {
    // The scale lives on the Transform, but the target is the RectTransform, so Tween::Kill takes
    // the same object the caller passed in.
    Transform* t = &rect.transform();
    return Tween::To([t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, end, seconds)
        .SetTarget(&rect);
}

}  // namespace engine
