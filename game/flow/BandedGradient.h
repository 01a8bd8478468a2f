#pragma once
// A vertical colour gradient over a screen rectangle: one quad whose colour changes only from row
// to row, which the software raster fills a row at a time with one colour, as cheaply as a flat
// fill.

#include "engine/math/Color.h"
#include "engine/render/Painter.h"

namespace BandedGradient {

// Screen points (origin bottom-left); `bottom` below `top`. Opaque colours keep the fill unblended.
void Fill(engine::Painter& painter, float left, float right, float bottom, float top, engine::Color atBottom,
          engine::Color atTop);

}  // namespace BandedGradient
