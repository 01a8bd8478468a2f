#pragma once
// Tween shortcuts for UI elements, on the tweening library's getter-and-setter core. Each sets
// the tweened component as the tween's target (Tween::Kill(&slider) stops it; it stops by itself
// once the component is gone).
//
//   UiTweens::Value(slider, 0.6f, 0.5f);
//   UiTweens::AnchorPos(rect, Vector2(-300, 0), 1).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo);

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

struct UiTweens {
    // Image and text colour, and alpha alone.
    static Tween Color(Graphic& graphic, engine::Color end, float seconds);
    static Tween Fade(Graphic& graphic, float endAlpha, float seconds);
    static Tween FillAmount(Image& image, float end, float seconds);
    // Through SetValue, so the slider's onValueChanged hears each step.
    static Tween Value(Slider& slider, float end, float seconds);
    static Tween AnchorPos(RectTransform& rect, Vector2 end, float seconds);
    static Tween AnchorPosX(RectTransform& rect, float end, float seconds);
    static Tween AnchorPosY(RectTransform& rect, float end, float seconds);
    // The element's scale (its Transform's local scale), per axis or on all three.
    static Tween Scale(RectTransform& rect, Vector3 end, float seconds);
    static Tween Scale(RectTransform& rect, float end, float seconds) {
        return Scale(rect, Vector3(end, end, end), seconds);
    }
};

}  // namespace engine
