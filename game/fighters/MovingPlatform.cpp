/*
 * Starts endless linear there-and-back tweens of local position and rotation, each only if its
 * flag is set, so both can run together.
 */
#include "game/fighters/MovingPlatform.h"

#include "engine/tween/Tweens.h"

void MovingPlatform::Start() {
    if (_move)
        engine::Tweens::LocalMove(transform(), _moveToPosition, _moveDuration)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    if (_rotate)
        engine::Tweens::LocalRotate(transform(), _rotateToPosition, _rotateDuration)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
}
