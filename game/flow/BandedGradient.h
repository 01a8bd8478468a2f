#pragma once
// A vertical colour gradient over a screen rectangle, drawn as flat horizontal bands: the software
// raster fills a flat span with one store per pixel, where an interpolated one costs a blend of
// three colours per pixel. At a band every few pixels the steps stay below what the eye sees.

#include "engine/math/Color.h"
#include "engine/render/Painter.h"

namespace BandedGradient {

// Screen points (origin bottom-left); `bottom` below `top`. Opaque colours keep the fill unblended.
void Fill(engine::Painter& painter, float left, float right, float bottom, float top, engine::Color atBottom,
          engine::Color atTop, float bandPixels = 8);

}  // namespace BandedGradient
