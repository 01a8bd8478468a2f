#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

// Bobs this object back and forth along `_direction` for ever, from the first time it is enabled.
class FloatingAnimation : public engine::Behaviour {
    ENGINE_COMPONENT(FloatingAnimation)

    engine::Vector3 _direction{0, 0, 1};
    engine::Ease _easeType = engine::Ease::InCubic;
    float _moveAmount = 1;
    float _stepDuration = 0.6f;

    void OnEnable() override;

private:
    bool _started = false;
    engine::Tween _tween;
};
