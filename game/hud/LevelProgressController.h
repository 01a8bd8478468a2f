#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "game/hud/IProgressBar.h"

// One progress row around a UI slider: set at once or slid to over 0.5 s with one reused tween.
class LevelProgressController : public engine::Behaviour, public IProgressBar {
    ENGINE_COMPONENT(LevelProgressController)

    void OnDestroy() override { _slideTween.Kill(); }

    void Reset() override;
    float GetProgress() const override { return _levelSlider ? _levelSlider->value() : 0; }
    void SetProgress(float progress, bool isWithAnimation) override;

    engine::Ref<engine::Slider> _levelSlider;
    engine::Tween _slideTween;
};
