#include "game/flow/BandedGradient.h"

#include <array>

namespace BandedGradient {

void Fill(engine::Painter& painter, float left, float right, float bottom, float top, engine::Color atBottom,
          engine::Color atTop) {
    if (top <= bottom || right <= left) return;
    // One quad: bands would meet edge to edge, and every smoothed edge leaves a faint seam.
    const std::array<engine::Vector2, 4> quad{{{left, bottom}, {right, bottom}, {right, top}, {left, top}}};
    const std::array<engine::Color, 4> colors{atBottom, atBottom, atTop, atTop};
    painter.FillConvex(quad, colors);
}

}  // namespace BandedGradient
