/*
 * Draws one line of text at a size worked out in screen pixels. DrawGraphic and FittedFontSize
 * share FittedPixels, so the reported size matches the drawn one.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/render/Painter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Text::FittedPixels(Painter& painter, Vector2* extent) {
    RectTransform* rt = rectTransform();
    if (!rt) return 0;
    Vector2 scale = rt->PixelScale();
    Vector2 box;  // unbounded without best fit
    if (bestFit) box = {rt->rect().width * scale.x, rt->rect().height * scale.y};
    // The lower limit can't exceed the requested size: a fontSize of 12 with a minimum of 20 uses
    // 12 for both.
    return _fit.FitPixels(painter, text, fontSize * scale.y, box, std::min(minFontSize, fontSize) * scale.y,
                          extent);
}

float Text::FittedFontSize(Painter& painter) {
    RectTransform* rt = rectTransform();
    float scale = rt ? rt->PixelScale().y : 0;
    // Divides the canvas and element scale back out; without a usable scale the authored size is
    // returned.
    return scale > 0 ? FittedPixels(painter) / scale : fontSize;
}

void Text::DrawGraphic(Painter& painter) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    Rect r = rt->rect();
    float x = alignment == TextAlignment::Left    ? r.x
              : alignment == TextAlignment::Right ? r.x + r.width
                                                  : r.center().x;
    Vector2 extent;
    float pixels = FittedPixels(painter, &extent);
    if (pixels < 1) return;
    // Centred from the cached extent: the painter need not measure the line again every frame.
    Vector2 at = rt->LocalToScreen({x, r.center().y}) + Vector2{0, extent.y * 0.5f};
    painter.DrawText(text, at, pixels, DrawColor(), alignment, TextAnchor::Top);
}

}  // namespace engine
