#pragma once
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

// A fighter's floating health bar: two sprites whose width shows health; the front one moves at
// once, the one behind follows later and shows the recent loss.
class HumanoidHealthBar : public engine::Behaviour {
    ENGINE_COMPONENT(HumanoidHealthBar)

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override {
        tween.Kill();
        _lastTween.Kill();
        _delayed.Kill();
    }

    // Takes `damage` off a bar that spans `maxHealth`.
    void SetSprite(float damage, float maxHealth);

    engine::Ref<engine::Transform> _transformRoot;
    engine::Ref<engine::SpriteRenderer> _currentHealthSprite;
    engine::Ref<engine::SpriteRenderer> _lastHealthSprite;
    float _maxfillAmount = 6.7f;
    float _lastAmount = 6.7f;
    engine::Vector3 startRotation;
    engine::Vector3 startPostion;
    engine::Tween tween;

private:
    engine::Tween Fill(engine::SpriteRenderer* sprite, float currentValue, float finishValue, float duration);
    engine::Tween _lastTween;
    engine::Tween _delayed;
    bool _offsetTaken = false;
    // startRotation as a quaternion, worked out again only when startRotation changes: the bar
    // is turned to it every frame.
    engine::Vector3 _turnOf{NAN, NAN, NAN};
    engine::Quaternion _turn;
};
