#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"

namespace engine {
namespace {
// The gap a text kept on screen leaves to the screen's edges, as a share of the screen's width.
constexpr float kScreenMargin = 0.03f;

// Moves [low, low + size] inside [min, max] (centred when it is larger).
float ShiftInto(float low, float size, float min, float max) {
    if (size >= max - min) return (min + max - size) * 0.5f - low;
    if (low < min) return min - low;
    if (low + size > max) return max - (low + size);
    return 0;
}
}  // namespace

TextRenderer::Placement TextRenderer::Place(Painter& painter, const Camera& camera) {
    Placement out;
    if (text.empty()) return out;
    Vector3 s = camera.WorldToScreenPoint(transform().position());
    if (!camera.orthographic && s.z < camera.nearClipPlane) return out;
    const float perUnit = camera.PixelsPerUnitAt(s.z);
    const float scale = std::abs(transform().lossyScale().y);
    float pixels = fontSize * scale * perUnit;
    if (pixels < 1) return out;
    out.anchor = {s.x, s.y};
    // One measurement at the asked size; every fit below is proportional to it.
    Vector2 extent = _fit.Extent(painter, text, pixels);
    float shrink = TextFit::Shrink(extent, maxSize * (scale * perUnit));
    if (shrink < 1) shrink = std::max(shrink, std::min(1.0f, minFontSize / fontSize));
    const float width = float(painter.width()), height = float(painter.height());
    const bool onScreen = s.x >= 0 && s.x <= width && s.y >= 0 && s.y <= height;
    if (keepOnScreen && onScreen) {
        const float margin = width * kScreenMargin;
        shrink *= TextFit::Shrink(extent * shrink, {width - 2 * margin, height - 2 * margin});
    }
    out.pixels = pixels * shrink;
    out.extent = extent * shrink;
    if (keepOnScreen && onScreen) {
        const float margin = width * kScreenMargin;
        float left = alignment == TextAlignment::Left    ? s.x
                     : alignment == TextAlignment::Right ? s.x - out.extent.x
                                                         : s.x - out.extent.x * 0.5f;
        out.anchor.x += ShiftInto(left, out.extent.x, margin, width - margin);
        out.anchor.y += ShiftInto(s.y - out.extent.y * 0.5f, out.extent.y, margin, height - margin);
    }
    return out;
}

void TextRenderer::Draw(Painter& painter, const Camera& camera) {
    Placement at = Place(painter, camera);
    if (at.pixels < 1) return;
    // Centred from the cached extent: the painter need not measure the line again every frame.
    painter.DrawText(text, at.anchor + Vector2{0, at.extent.y * 0.5f}, at.pixels, color, alignment,
                     TextAnchor::Top);
}

}  // namespace engine
