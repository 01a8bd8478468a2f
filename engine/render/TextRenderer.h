#pragma once
// TextRenderer: one line of text in the world, drawn facing the screen at the object's position
// (centred vertically on it; `alignment` decides which side sits on it horizontally).
// `fontSize` is the em height in world units, multiplied by the object's y scale, so scale
// tweens make the text pop. The object's rotation is not applied to the text.

#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

namespace engine {

class TextRenderer : public Renderer {
    ENGINE_COMPONENT(TextRenderer)

    std::string text;
    float fontSize = 0.5f;
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::Center;

    void Draw(Painter& painter, const Camera& camera) override;
};

}  // namespace engine
