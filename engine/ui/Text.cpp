#include "engine/ui/Text.h"

#include "engine/render/Painter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::DrawGraphic(Painter& painter) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    Rect r = rt->rect();
    float x = alignment == TextAlignment::Left    ? r.x
              : alignment == TextAlignment::Right ? r.x + r.width
                                                  : r.center().x;
    Vector2 at = rt->LocalToScreen({x, r.center().y});
    float pixels = fontSize * rt->PixelScale().y;
    if (pixels >= 1) painter.DrawText(text, at, pixels, DrawColor(), alignment, TextAnchor::Middle);
}

}  // namespace engine
