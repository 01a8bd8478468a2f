#pragma once
// Tween shortcuts for materials and world renderers, on the tweening library's getter-and-setter
// core. Each sets the tweened object as the tween's target, so Tween::Kill(&material) (or the
// renderer) stops it and it stops by itself once that object is gone.
//
//   RenderTweens::Color(material, "_OutlineColor", Color(0.15f, 0.05f, 0.05f), 0.065f).SetLoops(-1,
//   LoopType::Yoyo); RenderTweens::Fade(arrowMaterial, "_Color1", 0, 0.1f);

#include <string>

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tween.h"

namespace engine {

struct RenderTweens {
    // A named colour property, and its alpha alone ("_Color" unless named).
    static Tween Color(Material& material, std::string property, engine::Color end, float seconds);
    static Tween Color(Material& material, engine::Color end, float seconds) {
        return Color(material, Material::kColor, end, seconds);
    }
    static Tween Fade(Material& material, std::string property, float endAlpha, float seconds);
    static Tween Fade(Material& material, float endAlpha, float seconds) {
        return Fade(material, Material::kColor, endAlpha, seconds);
    }
    // A named float property.
    static Tween Float(Material& material, std::string property, float end, float seconds);

    static Tween Color(SpriteRenderer& sprite, engine::Color end, float seconds);
    static Tween Fade(SpriteRenderer& sprite, float endAlpha, float seconds);
    static Tween Color(TextRenderer& text, engine::Color end, float seconds);
    static Tween Fade(TextRenderer& text, float endAlpha, float seconds);
};

}  // namespace engine
