#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "framework/core/Singleton.h"

// A screen-edge border that flashes, or stays tinted, to tell the player an action was wrong.
// It keeps at most one fade; each call replaces it.
class ScreenWrongActionFeedback : public KelvoGames::Singleton<ScreenWrongActionFeedback> {
    ENGINE_COMPONENT(ScreenWrongActionFeedback)

    engine::Ref<engine::Image> _border;
    float _borderMaxAlpha = 1;  // 0.01 .. 1
    float _showDuration = 0.15f;
    float _hideDuration = 0.3f;

    void Show() { Show(1, -1); }
    void Show(float intensity) { Show(intensity, -1); }
    void ShowAndHide() { Show(1, 0); }
    // Fades in to `intensity` of the maximum alpha; with `hideAfter` 0 or more, fades out again
    // after that many seconds. A negative `hideAfter` leaves the border shown.
    void Show(float intensity, float hideAfter);
    void Hide();
    void SetBorderMaxAlpha(float value);

    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Sequence _fadeSequence;
    bool _initialised = false;
};
