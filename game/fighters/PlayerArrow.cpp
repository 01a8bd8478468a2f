/*
 * Shows, aims and tints the launch arrow through the two colour stops of its gradient material.
 * SetObjectState records whether the arrow is shown and starts a fade; Enable lifts a shown arrow
 * to full opacity; SetTransform follows the joystick and then recolours. The fades write only
 * alpha and PowerColor keeps alpha, so both can work on the end stop at the same time.
 */
#include "game/fighters/PlayerArrow.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/packages/Joystick.h"
#include "engine/tween/Tweens.h"
#include "game/fighters/PlayerController.h"

namespace {
constexpr float kCooldownOpacity = 0.05f;
}

void PlayerArrow::OnEnable() {
    if (!_firstEnable) return;
    _firstEnable = false;
    SetObjectState(false, 0.01f);
    // Must follow SetObjectState, which makes the sprite's tint opaque. The tint then hides the
    // arrow until the next SetObjectState restores it.
    if (_spriteRenderer) _spriteRenderer->color = engine::Color(1, 1, 1, 0);
}

engine::Tween PlayerArrow::FadeTo(const char* property, float alpha, float duration) {
    // The tween holds the material weakly, so a running fade does not keep it alive; once it is
    // gone the getter yields 0 and the setter does nothing.
    std::weak_ptr<engine::Material> weak = _gradientMaterial;
    const std::string name = property;
    return engine::Tween::To(
        [weak, name] {
            auto m = weak.lock();
            return m ? m->GetColor(name).a : 0.0f;
        },
        [weak, name](float a) {
            if (auto m = weak.lock()) {
                // Read afresh at each step, so a tint set by PowerColor during the fade survives.
                engine::Color c = m->GetColor(name);
                c.a = a;
                m->SetColor(name, c);
            }
        },
        alpha, duration);
}

void PlayerArrow::SetObjectState(bool state, float duration) {
    _enabled = state;
    float target = state ? 1.0f : 0.0f;
    if (state)
        if (PlayerController* player = PlayerController::Instance(); player && !player->CanShot)
            target = kCooldownOpacity;
    _colorTween.Kill();
    if (!_gradientMaterial) return;
    if (_spriteRenderer) _spriteRenderer->color = engine::Color(1, 1, 1, 1);
    _colorTween = engine::Tween::Sequence();
    _colorTween.Append(FadeTo(engine::SpriteRenderer::kGradientStart, target, duration))
        .Append(FadeTo(engine::SpriteRenderer::kGradientEnd, target, duration))
        .SetTarget(this);
}

void PlayerArrow::Enable() {
    // A hidden arrow stays hidden; its next SetObjectState will find CanShot true and pick full
    // opacity by itself.
    if (!_enabled || !_gradientMaterial) return;
    _colorTween.Kill();
    _colorTween = engine::Tween::Sequence();
    _colorTween.Append(FadeTo(engine::SpriteRenderer::kGradientStart, 1, 0.1f))
        .Append(FadeTo(engine::SpriteRenderer::kGradientEnd, 1, 0.1f))
        .SetTarget(this);
}

void PlayerArrow::SetTransform(const engine::Joystick& joystick) {
    // The arrow points up at angle 0, hence the 90 taken off: a stick pushed up gives 90 - 90 = 0,
    // pushed right 0 - 90 = -90.
    const float angle = std::atan2(joystick.Vertical(), joystick.Horizontal()) * engine::Mathf::Rad2Deg - 90;
    engine::Tweens::Rotate(transform(), {0, 0, angle}, _rotateSpeed);
    if (_spriteRenderer) _spriteRenderer->size = {1, joystick.input().magnitude() * _maxDistance};
    PowerColor();
}

void PlayerArrow::PowerColor() {
    if (!_gradientMaterial || !_spriteRenderer) return;
    // Reads the length SetTransform has just set, so it must run after it. With the default
    // colours, a half drag gives t = 0.5 and green 0.6.
    const float t = engine::Mathf::Clamp01(_spriteRenderer->size.y / _maxDistance);
    engine::Color c(
        _minColor.r + (_maxColor.r - _minColor.r) * t, _minColor.g + (_maxColor.g - _minColor.g) * t,
        _minColor.b + (_maxColor.b - _minColor.b) * t, _minColor.a + (_maxColor.a - _minColor.a) * t);
    // The opacity belongs to the fade; keep it.
    c.a = _gradientMaterial->GetColor(engine::SpriteRenderer::kGradientEnd).a;
    _gradientMaterial->SetColor(engine::SpriteRenderer::kGradientEnd, c);
}
