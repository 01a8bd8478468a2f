/*
 * Starts one endless back-and-forth tween; `_started` keeps later enables from stacking a second
 * relative move.
 */
#include "game/cameras/FloatingAnimation.h"

#include "engine/tween/Tweens.h"

using namespace engine;

void FloatingAnimation::OnEnable() {
    if (_started) return;
    _started = true;
    _tween = Tweens::LocalMoveBy(transform(), _direction * _moveAmount, _stepDuration)
                 .SetEase(_easeType)
                 .SetLoops(-1, LoopType::Yoyo);
}
