#include "engine/render/TextRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"

namespace engine {

void TextRenderer::Draw(Painter& painter, const Camera& camera) {
    if (text.empty()) return;
    Vector3 s = camera.WorldToScreenPoint(transform().position());
    if (!camera.orthographic && s.z < camera.nearClipPlane) return;
    float pixels = fontSize * std::abs(transform().lossyScale().y) * camera.PixelsPerUnitAt(s.z);
    if (pixels < 1) return;
    painter.DrawText(text, {s.x, s.y}, pixels, color, alignment, TextAnchor::Middle);
}

}  // namespace engine
