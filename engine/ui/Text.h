#pragma once
// Text: one line of UI text, vertically centred in its rectangle and aligned to its left edge,
// centre or right edge. `fontSize` is in canvas units (scaled with the canvas and the element).
//
// Best fit (on by default): a text too wide or too tall for its rectangle is drawn smaller, down
// to `minFontSize`, so that every caption fits its box on any screen without tuning. The fitted
// size is worked out from one measurement per string and size (see TextFit), not every frame.

#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/render/TextFit.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
    ENGINE_COMPONENT(Text)

    std::string text;
    float fontSize = 48;
    TextAlignment alignment = TextAlignment::Center;
    bool bestFit = true;
    // The smallest size best fit shrinks to (canvas units); below it a text would be unreadable,
    // so it overflows instead.
    float minFontSize = 20;

    Text() { raycastTarget = false; }
    // The size the text is drawn at now, in canvas units: `fontSize`, or less when best fit
    // shrinks it to its rectangle.
    float FittedFontSize(Painter& painter);
    void DrawGraphic(Painter& painter) override;

private:
    float FittedPixels(Painter& painter, Vector2* extent = nullptr);
    TextFit _fit;
};

}  // namespace engine
