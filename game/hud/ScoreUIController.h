#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/ScoreType.h"

// One HUD counter: a resource icon (where flying collectibles land) and a text that pops each
// time it changes. The pop tween is made on the first pop and reused.
class ScoreUIController : public engine::Behaviour {
    ENGINE_COMPONENT(ScoreUIController)

    engine::Vector3 InitialScale{1, 1, 1};
    engine::Vector3 TargetScale{1.25f, 1.25f, 1.25f};
    ScoreType type = ScoreType::Coin;
    engine::Ref<engine::RectTransform> _imageTransform;
    engine::Ref<engine::Text> _scoreText;

    engine::RectTransform* ImageTransform() const { return _imageTransform.Get(); }
    void SetText(const std::string& scoreText);
    void SetNumberWithAnimation(int start, int end);
    void Animate();

    void OnDestroy() override;

private:
    engine::Tween _scaleTween;
};
