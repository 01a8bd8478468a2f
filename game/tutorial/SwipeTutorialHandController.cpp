/*
 * Builds one tween sequence on start from the hand's own position; without a RectTransform the
 * hand stays still.
 */
#include "game/tutorial/SwipeTutorialHandController.h"

#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"

void SwipeTutorialHandController::Start() {
    _rect = GetComponent<engine::RectTransform>();
    engine::RectTransform* rect = _rect.Get();
    if (!rect) return;
    // Sweeps about where the hand is placed in its canvas: the tweens move the anchored position.
    _initialPos = rect->anchoredPosition;
    // Two yoyo loops are one trip out and one back, so every leg ends where it began. At 1 second
    // a loop, the four legs take 8 seconds.
    auto sweep = [&](engine::Tween tween) { return tween.SetEase(_easeType).SetLoops(2, engine::LoopType::Yoyo); };
    _moveSequence = engine::Tween::Sequence();
    _moveSequence.Append(sweep(engine::UiTweens::AnchorPosX(*rect, _initialPos.x - _offset, 1)))
        .Append(sweep(engine::UiTweens::AnchorPosX(*rect, _initialPos.x + _offset, 1)))
        .Append(sweep(engine::UiTweens::AnchorPosY(*rect, _initialPos.y - _offset, 1)))
        .Append(sweep(engine::UiTweens::AnchorPosY(*rect, _initialPos.y + _offset, 1)))
        .SetTarget(this);
}
