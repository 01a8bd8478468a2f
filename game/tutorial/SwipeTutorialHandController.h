#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"

// A hand image that sweeps once, when it starts: left and back, right and back, down and back,
// up and back, `_offset` canvas units each way from its anchored position.
class SwipeTutorialHandController : public engine::Behaviour {
    ENGINE_COMPONENT(SwipeTutorialHandController)

    void Start() override;
    void OnDestroy() override { _moveSequence.Kill(); }

    engine::Ease _easeType = engine::Ease::InOutSine;
    engine::Vector2 _initialPos;
    float _offset = 300;
    engine::Ref<engine::RectTransform> _rect;
    engine::Sequence _moveSequence;
};
