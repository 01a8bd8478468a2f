/*
 * Turns, stretches and fades the hint arrow by tweens, each replacing the one before it so that
 * two never drive the same value.
 */
#include "game/tutorial/TutorialArrow.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kArrowWidth = 0.86f;
}

void TutorialArrow::OnDestroySpecific() {
    _rotateTween.Kill();
    _fadeTween.Kill();
}

void TutorialArrow::SetTransform(engine::Vector2 direction) {
    // The arrow points up when unrotated, hence the 90: direction (0, 1) gives 0 degrees and (1,
    // 0) gives -90.
    const float angle = std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg - 90;
    _rotateTween.Kill();
    // On real time: the strike it shows is aimed in slow motion.
    _rotateTween = engine::Tweens::Rotate(transform(), {0, 0, angle}, _rotateSpeed).SetUpdate(true);
    // A zero direction gives length 0, so the arrow vanishes when there is no aim.
    if (_spriteRenderer) _spriteRenderer->size = {kArrowWidth, direction.magnitude() * _maxDistance};
}

void TutorialArrow::SetObjectState(bool state) {
    if (!_spriteRenderer) return;
    _fadeTween.Kill();
    _fadeTween = engine::RenderTweens::Fade(*_spriteRenderer, state ? 1.0f : 0.0f, _rotateSpeed).SetUpdate(true);
}
