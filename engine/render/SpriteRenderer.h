#pragma once
// SpriteRenderer: a flat shape in the object's local x/y plane, `size` world units large (before
// the object's scale), placed so that `pivot` (0..1 on each axis) sits on the object's position.
//
// Shapes:
// - Rectangle, RoundedRectangle (corners of `cornerRadius` world units), Circle (an ellipse
//   filling the size);
// - Ring: a circle band `ringThickness` (fraction of the radius) wide, with an arc of the
//   material's float `arcProperty` degrees ("_Arc2") cut away, counted clockwise from the top:
//   0 draws the whole ring, 360 nothing;
// - Arrow: a shaft and a head pointing along local +y over the size's height. When the material
//   has "_Color1" or "_Color2" the arrow is a gradient from "_Color1" at its tail to "_Color2" at
//   its tip (the material then decides the look, `color` is not applied); otherwise it is drawn
//   in `color`.
// - Triangle: pointing along local +y, its base along the bottom of the size, its apex at the
//   middle of the top.
// The colour drawn is `color` times the material's "_Color" (when it has one).
//
// With a `sprite` the renderer shows that picture instead of its shape, as large as fits in the
// size with its proportions kept, tinted by the same colour (white shows it as drawn). A sprite that
// could not be loaded draws the shape, so what the sprite stood for stays visible.

#include <string>

#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteShape { Rectangle, RoundedRectangle, Circle, Ring, Arrow, Triangle };

class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer)

    static constexpr const char* kGradientStart = "_Color1";
    static constexpr const char* kGradientEnd = "_Color2";

    SpriteShape shape = SpriteShape::Rectangle;
    Color color = Color::white();
    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    float cornerRadius = 0.15f;
    float ringThickness = 0.25f;
    std::string arcProperty = "_Arc2";
    bool flipX = false;
    bool flipY = false;
    SpritePtr sprite;

    void Draw(Painter& painter, const Camera& camera) override;
};

}  // namespace engine
