/*
 * Drives the border's alpha through one fade sequence, which Show and Hide each kill and rebuild,
 * so two fades don't pull at the alpha at once.
 */
#include "game/hud/ScreenWrongActionFeedback.h"

#include "engine/math/Mathf.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

void ScreenWrongActionFeedback::OnEnable() {
    // Only the first enabling clears the border; later ones leave its alpha as it stands.
    if (_initialised) return;
    _initialised = true;
    if (_border) _border->color.a = 0;
}

void ScreenWrongActionFeedback::OnDestroy() {
    _fadeSequence.Kill();
    Singleton::OnDestroy();
}

void ScreenWrongActionFeedback::Show(float intensity, float hideAfter) {
    _fadeSequence.Kill();
    if (!_border) return;
    _fadeSequence = Tween::Sequence().Append(
        UiTweens::Fade(*_border, Mathf::Clamp01(intensity) * _borderMaxAlpha, _showDuration));
    // A hideAfter of 0 fades out right after the fade-in, and a tiny negative rounding error still
    // counts as 0.
    if (hideAfter > 0 || Mathf::Approximately(hideAfter, 0))
        _fadeSequence.AppendInterval(hideAfter).Append(UiTweens::Fade(*_border, 0, _hideDuration));
}

void ScreenWrongActionFeedback::Hide() {
    _fadeSequence.Kill();
    if (!_border) return;
    _fadeSequence = Tween::Sequence().Append(UiTweens::Fade(*_border, 0, _hideDuration));
}

void ScreenWrongActionFeedback::SetBorderMaxAlpha(float value) { _borderMaxAlpha = Mathf::Clamp01(value); }
