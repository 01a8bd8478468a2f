/*
 * Puts a new value on the counter, at once or counted over 0.6 s, and plays the scale pop
 * alongside it.
 */
#include "game/hud/ScoreUIController.h"

#include "engine/tween/Ease.h"
#include "engine/ui/UiTweens.h"
#include "game/hud/TextAnimationExtensions.h"

using namespace engine;

void ScoreUIController::SetText(const std::string& scoreText) {
    if (_scoreText) _scoreText->text = scoreText;
    Animate();
}

void ScoreUIController::SetNumberWithAnimation(int start, int end) {
    if (_scoreText) TextAnimationExtensions::AnimateNumberText(*_scoreText, start, end, 0.6f);
    Animate();
}

void ScoreUIController::Animate() {
    if (_scaleTween.IsActive()) {
        // A call in mid-pop starts over from InitialScale and not from the scale reached, so quick
        // changes can't add up.
        _scaleTween.ChangeValues<Vector3>(InitialScale, TargetScale, 0.2f).Restart();
        return;
    }
    RectTransform* rect = _scoreText ? _scoreText->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    // Two yoyo loops of 0.2 s, out and back, make a pop of 0.4 s.
    _scaleTween = UiTweens::Scale(*rect, TargetScale, 0.2f)
                      .SetEase(Ease::OutQuad)
                      .SetLoops(2, LoopType::Yoyo)
                      .SetAutoKill(false);
}

// Auto-kill is off, so the tween would outlive the counter without this.
void ScoreUIController::OnDestroy() { _scaleTween.Kill(); }
