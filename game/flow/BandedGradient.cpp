#include "game/flow/BandedGradient.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace BandedGradient {

void Fill(engine::Painter& painter, float left, float right, float bottom, float top, engine::Color atBottom,
          engine::Color atTop, float bandPixels) {
    if (top <= bottom || right <= left) return;
    const int bands = std::max(1, int(std::ceil((top - bottom) / std::max(1.0f, bandPixels))));
    for (int i = 0; i < bands; ++i) {
        const float y0 = bottom + (top - bottom) * float(i) / float(bands);
        const float y1 = bottom + (top - bottom) * float(i + 1) / float(bands);
        const engine::Color c = engine::Color::Lerp(atBottom, atTop, (float(i) + 0.5f) / float(bands));
        const std::array<engine::Vector2, 4> band{{{left, y0}, {right, y0}, {right, y1}, {left, y1}}};
        painter.FillConvex(band, c);
    }
}

}  // namespace BandedGradient
