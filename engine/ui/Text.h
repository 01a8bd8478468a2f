#pragma once
// Text: one line of UI text, vertically centred in its rectangle and aligned to its left edge,
// centre or right edge. `fontSize` is in canvas units (scaled with the canvas and the element).

#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
    ENGINE_COMPONENT(Text)

    std::string text;
    float fontSize = 48;
    TextAlignment alignment = TextAlignment::Center;

    Text() { raycastTarget = false; }
    void DrawGraphic(Painter& painter) override;
};

}  // namespace engine
