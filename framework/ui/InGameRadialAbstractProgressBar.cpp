/*
 * Shows progress as an arc angle on the sprite's material, set at once or tweened, and moves and
 * scales the object to show or hide it. Awake has to run first: it records the resting position
 * that Show and Hide work from and fetches the material that the value setters write to.
 */
#include "framework/ui/InGameRadialAbstractProgressBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace KelvoGames {
using namespace engine;

void InGameRadialAbstractProgressBar::Awake() {
    // Read before the Show or Hide below, since both use it and Show moves the object away from
    // it.
    _initialLocalPosition = transform().localPosition();
    if (_progressBar) _progressBarMaterial = &_progressBar->material();
    SetValueImmediately(_currentValue);
    if (_hideAtStart)
        Hide(true);
    else
        Show();
}

void InGameRadialAbstractProgressBar::SetValueImmediately(float value) {
    _currentValue = Mathf::Clamp01(value);
    if (!_progressBar) return;
    Tween::Kill(_progressBarMaterial);
    _progressBarMaterial->SetFloat(Arc2PropertyIn, CalculateProgressAngle());
}

void InGameRadialAbstractProgressBar::SetValue(float value) {
    _currentValue = Mathf::Clamp01(value);
    if (!_progressBar) return;
    Tween::Kill(_progressBarMaterial);
    // The speed is in degrees: at 360, going from 0.25 to 0.75 turns the arc from 270 to 90
    // degrees in 0.5 seconds.
    RenderTweens::Float(*_progressBarMaterial, Arc2PropertyIn, CalculateProgressAngle(), _fillSpeed).SetSpeedBased();
}

Sequence InGameRadialAbstractProgressBar::Show() {
    gameObject().SetActive(true);
    Tween::Kill(&transform());
    // The end point is computed from the resting position, not the current one, so repeated calls
    // don't lift the bar further.
    return Tween::Sequence()
        .Append(Tweens::LocalMove(transform(), _initialLocalPosition + Vector3::up() * _moveUpAmount, _showDuration)
                    .SetEase(Ease::OutBack))
        .Join(Tweens::Scale(transform(), _scaleUpFactor, _showDuration).SetEase(Ease::OutBack))
        .SetTarget(&transform());
}

std::optional<Sequence> InGameRadialAbstractProgressBar::Hide(bool withoutAnimation) {
    Tween::Kill(&transform());
    if (withoutAnimation) {
        gameObject().SetActive(false);
        transform().SetLocalScale(Vector3::zero());
        transform().SetLocalPosition(_initialLocalPosition);
        return std::nullopt;
    }
    Ref<GameObject> self = gameObject();
    // The target set at the end lets Show kill a running hide through the transform; otherwise its
    // completion would switch the bar off again.
    return Tween::Sequence()
        .Append(Tweens::LocalMove(transform(), _initialLocalPosition, _showDuration).SetEase(Ease::InBack))
        .Join(Tweens::Scale(transform(), 0, _showDuration).SetEase(Ease::InBack))
        .OnComplete([self] {
            if (self) self->SetActive(false);
        })
        .SetTarget(&transform());
}

}  // namespace KelvoGames
