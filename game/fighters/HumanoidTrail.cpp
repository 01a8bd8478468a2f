/*
 * Sets both ends of the trail to the minimum colour on first enable, then tints only the far end
 * by launch strength.
 */
#include "game/fighters/HumanoidTrail.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

void HumanoidTrail::OnEnable() {
    if (_colored) return;
    _colored = true;
    if (!_trailRenderer) _trailRenderer = GetComponent<engine::TrailRenderer>();
    if (engine::TrailRenderer* trail = _trailRenderer.Get()) {
        trail->startColor = _minColor;
        trail->endColor = _minColor;
    }
}

void HumanoidTrail::SetColor(float inputMagnitude) {
    engine::TrailRenderer* trail = _trailRenderer.Get();
    if (!trail) return;
    const float t = engine::Mathf::Clamp01(inputMagnitude);
    // Strength 0.5 between the default colours gives (1, 0.675, 0.55); the opacity is fixed at
    // 0.5, whatever the two colours hold.
    trail->endColor = engine::Color(_minColor.r + (_maxColor.r - _minColor.r) * t,
                                    _minColor.g + (_maxColor.g - _minColor.g) * t,
                                    _minColor.b + (_maxColor.b - _minColor.b) * t, 0.5f);
}
