#include "engine/render/TextFit.h"

#include <algorithm>

#include "engine/render/Painter.h"

namespace engine {
namespace {
// Within this ratio of the measured size the proportional estimate is trusted.
constexpr float kReuseRatio = 1.25f;
// A shrunk text aims a little inside its box: the back end rounds the size to whole pixels and
// glyph advances do not scale exactly.
constexpr float kShrinkMargin = 0.96f;
}  // namespace

Vector2 TextFit::Extent(Painter& painter, std::string_view text, float pixelSize) {
    if (pixelSize <= 0) return {};
    const RenderBackend* backend = &painter.backend();
    bool near =
        _measuredAt > 0 && pixelSize <= _measuredAt * kReuseRatio && pixelSize * kReuseRatio >= _measuredAt;
    if (!near || backend != _backend || text != _text) {
        _text = text;
        _backend = backend;
        _measuredAt = pixelSize;
        _measured = painter.MeasureText(text, pixelSize);
        ++_measurements;
    }
    return _measured * (pixelSize / _measuredAt);
}

float TextFit::FitPixels(Painter& painter, std::string_view text, float pixelSize, Vector2 box,
                         float minPixels, Vector2* extent) {
    if (text.empty() || pixelSize <= 0) {
        if (extent) *extent = {};
        return pixelSize;
    }
    const Vector2 full = Extent(painter, text, pixelSize);
    float scale = Shrink(full, box);
    if (scale < 1) scale = std::max(scale, std::min(minPixels / pixelSize, 1.0f));
    if (extent) *extent = full * scale;
    return pixelSize * scale;
}

float TextFit::Shrink(Vector2 extent, Vector2 box) {
    float scale = 1;
    if (box.x > 0 && extent.x > box.x) scale = std::min(scale, box.x / extent.x);
    if (box.y > 0 && extent.y > box.y) scale = std::min(scale, box.y / extent.y);
    return scale < 1 ? scale * kShrinkMargin : 1;
}

}  // namespace engine
