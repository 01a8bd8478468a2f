/*
 * Moves the slider either by writing its value directly or through one tween, which is made on the
 * first animated call and retargeted by later ones. Reset drops that tween and puts the slider
 * back to zero.
 */
#include "game/hud/LevelProgressController.h"

void LevelProgressController::Reset() {
    // The kill comes before the value is written, so a running slide can't overwrite the zero.
    _slideTween.Kill();
    _slideTween = {};
    if (_levelSlider) _levelSlider->SetValue(0);
}

void LevelProgressController::SetProgress(float progress, bool isWithAnimation) {
    engine::Slider* slider = _levelSlider.Get();
    if (!slider) return;
    if (!isWithAnimation) {
        // A slide already running goes on towards its own target.
        slider->SetValue(progress);
        return;
    }
    if (_slideTween.IsActive()) {
        _slideTween.ChangeValues(slider->value(), progress, 0.5f);
        _slideTween.Restart();
        return;
    }
    engine::Ref<engine::Slider> ref(slider);
    _slideTween = engine::Tween::FromTo(slider->value(), progress, 0.5f,
                                        [ref](float v) {
                                            if (ref) ref->SetValue(v);
                                        })
                      .SetAutoKill(false)
                      .SetTarget(slider);
}
