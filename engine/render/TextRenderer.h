#pragma once
// TextRenderer: one line of text in the world, drawn facing the screen at the object's position
// (centred vertically on it; `alignment` decides which side sits on it horizontally).
// `fontSize` is the em height in world units, multiplied by the object's y scale, so scale
// tweens make the text pop. The object's rotation is not applied to the text.
//
// Fitting: with `maxSize` set (world units, before the object's scale; a side of 0 is free) a
// text too large for that box is drawn smaller, down to `minFontSize`. With `keepOnScreen` (the
// default) a text whose anchor is on screen is kept wholly on it: no wider or taller than the
// screen, and moved in from the edges. Both come from one measurement per string (TextFit).

#include <string>

#include "engine/math/Vector2.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextFit.h"

namespace engine {

class TextRenderer : public Renderer {
    ENGINE_COMPONENT(TextRenderer)

    std::string text;
    float fontSize = 0.5f;
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::Center;
    Vector2 maxSize;
    float minFontSize = 0.2f;
    bool keepOnScreen = true;

    // Where and how large the text is drawn through `camera`: its anchor in screen pixels and its
    // size in pixels (0 when it is not drawn).
    struct Placement {
        Vector2 anchor;
        float pixels = 0;
        Vector2 extent;  // width and line height in pixels
    };
    Placement Place(Painter& painter, const Camera& camera);
    void Draw(Painter& painter, const Camera& camera) override;

private:
    TextFit _fit;
};

}  // namespace engine
