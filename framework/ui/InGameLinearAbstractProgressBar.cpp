/*
 * Drives a bar of one or two sliders, jumping or tweening them to a value, and scales the whole
 * object to show or hide it. SetValue compares the new value with the stored one to choose which
 * layer jumps and which follows, then stores it, so GetValue gives the target even while a slider
 * is still moving.
 */
#include "framework/ui/InGameLinearAbstractProgressBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace KelvoGames {
using namespace engine;

void InGameLinearAbstractProgressBar::Awake() {
    if (_hideAtStart) Hide(true);
    if (_backSlider) _backSlider->gameObject().SetActive(!_useOneLayer);
    SetValueImmediately(_currentValue);
}

void InGameLinearAbstractProgressBar::Jump(Slider* slider, float value) {
    if (!slider) return;
    // A tween still running would overwrite the value set here.
    Tween::Kill(slider);
    slider->SetValue(value);
}

void InGameLinearAbstractProgressBar::Animate(Slider& slider, float value, float delay) {
    Tween::Kill(&slider);
    // Being speed based, the tween takes _fillSpeed as a rate: at 1, a change from 0.2 to 0.7
    // lasts 0.5 seconds once the delay is over.
    UiTweens::Value(slider, value, _fillSpeed).SetSpeedBased().SetEase(Ease::Linear).SetDelay(delay);
}

void InGameLinearAbstractProgressBar::SetValueImmediately(float value) {
    _currentValue = Mathf::Clamp01(value);
    Jump(_backSlider.Get(), _currentValue);
    Jump(_frontSlider.Get(), _currentValue);
}

void InGameLinearAbstractProgressBar::SetValue(float value) {
    if (_useOneLayer) {
        if (_frontSlider) Animate(*_frontSlider, value, 0);
    } else if (_currentValue < value) {
        // On a rise from 0.3 to 0.8 the back layer jumps to 0.8 and the front follows after the
        // delay; on a fall the roles swap.
        Jump(_backSlider.Get(), value);
        if (_frontSlider) Animate(*_frontSlider, value, _backSliderDelay);
    } else {
        Jump(_frontSlider.Get(), value);
        if (_backSlider) Animate(*_backSlider, value, _backSliderDelay);
    }
    // Stored last, because the choice of branch above needs the old value.
    _currentValue = Mathf::Clamp01(value);
}

Sequence InGameLinearAbstractProgressBar::Show() {
    gameObject().SetActive(true);
    // A hide still running would switch the bar off when it ends.
    Tween::Kill(&transform());
    return Tween::Sequence().Append(Tweens::Scale(transform(), 1, _showDuration).SetEase(Ease::OutBack));
}

std::optional<Sequence> InGameLinearAbstractProgressBar::Hide(bool withoutAnimation) {
    Tween::Kill(&transform());
    if (withoutAnimation) {
        gameObject().SetActive(false);
        transform().SetLocalScale(Vector3::zero());
        return std::nullopt;
    }
    Ref<GameObject> self = gameObject();
    return Tween::Sequence()
        .Append(Tweens::Scale(transform(), 0, _showDuration))
        .OnComplete([self] {
            if (self) self->SetActive(false);
        })
        .SetTarget(&transform());
}

}  // namespace KelvoGames
