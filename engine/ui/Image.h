#pragma once
// Image: a filled rectangle (optionally with rounded corners, or an ellipse) in the UI.
// Filled images show only `fillAmount` (0..1) of themselves: Horizontal from the left (origin 0)
// or the right (1); Vertical from the bottom (0) or the top (1); Radial360 as a pie starting at
// the bottom (0), right (1), top (2) or left (3), clockwise unless `fillClockwise` is false.
//
// With a `sprite` the image shows that picture instead, as large as fits in its rectangle with its
// proportions kept, centred, its colours multiplied by the image's colour (white shows it as
// drawn), always whole: the fill settings apply to the shapes. A sprite that could not be loaded
// draws the image's shape instead, so it stays visible.

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class ImageShape { Rectangle, RoundedRectangle, Ellipse };

class Image : public Graphic {
    ENGINE_COMPONENT(Image)

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 24;  // canvas units, rounded rectangles
    SpritePtr sprite;

    void DrawGraphic(Painter& painter) override;
};

}  // namespace engine
