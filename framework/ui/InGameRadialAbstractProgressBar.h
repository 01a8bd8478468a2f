#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/ui/AbstractProgressBar.h"

namespace KelvoGames {

// A world-space ring drawn by a sprite whose material cuts away an arc of "_Arc2" degrees:
// 0 for a full bar, 360 for an empty one. Shown, it is lifted and scaled up.
class InGameRadialAbstractProgressBar : public AbstractProgressBar {
    ENGINE_COMPONENT(InGameRadialAbstractProgressBar)

    static constexpr const char* Arc2PropertyIn = "_Arc2";

    engine::Ref<engine::SpriteRenderer> _progressBar;
    float _fillSpeed = 360;  // degrees per second
    float _moveUpAmount = 1;
    float _scaleUpFactor = 1;
    float _showDuration = 0.15f;
    bool _hideAtStart = false;
    float _currentValue = 0;  // 0 .. 1

    void SetValue(float value) override;
    void SetValueImmediately(float value) override;
    float GetValue() const override { return _currentValue; }
    engine::Sequence Show() override;
    std::optional<engine::Sequence> Hide(bool withoutAnimation) override;
    void Reset() override { SetValueImmediately(0); }
    float CalculateProgressAngle() const { return (1 - _currentValue) * 360; }

    void Awake() override;

private:
    engine::Material* _progressBarMaterial = nullptr;  // owned by _progressBar
    engine::Vector3 _initialLocalPosition;
};

}  // namespace KelvoGames
