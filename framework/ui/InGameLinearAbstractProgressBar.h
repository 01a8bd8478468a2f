#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "framework/ui/AbstractProgressBar.h"

namespace KelvoGames {

// A UI bar of one or two sliders: with two, the trailing (back) layer shows the change, catching
// up after a short delay at a fixed speed.
class InGameLinearAbstractProgressBar : public AbstractProgressBar {
    ENGINE_COMPONENT(InGameLinearAbstractProgressBar)

    engine::Ref<engine::Slider> _backSlider;
    engine::Ref<engine::Slider> _frontSlider;
    float _fillSpeed = 1;  // value units per second
    float _backSliderDelay = 0.4f;
    float _showDuration = 0.3f;
    bool _useOneLayer = false;
    bool _hideAtStart = false;
    float _currentValue = 0;  // 0 .. 1

    void SetValue(float value) override;
    void SetValueImmediately(float value) override;
    float GetValue() const override { return _currentValue; }
    engine::Sequence Show() override;
    std::optional<engine::Sequence> Hide(bool withoutAnimation) override;
    void Reset() override { SetValueImmediately(0); }

    void Awake() override;

private:
    void Animate(engine::Slider& slider, float value, float delay);
    void Jump(engine::Slider* slider, float value);
};

}  // namespace KelvoGames
