#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/input/MouseInputController.h"

// The pointer as a one-dimensional slide value along the input plane's x (or its z). Presses that
// begin on the UI are left to the UI, moves and release included.
class SlideControl : public engine::Behaviour {
    ENGINE_COMPONENT(SlideControl)

    engine::Event<float> MouseTapEvent;
    engine::Event<float> MouseMoveEvent;
    engine::Event<float> MouseReleaseEvent;
    engine::Ref<MouseInputController> _inputController;
    float _sensitivity = 1;
    bool _isHorizontalSlide = true;

    float GetCurrentSlidePosition() const;
    float ToSlidePosition(engine::Vector3 mousePosition) const {
        return _sensitivity * (_isHorizontalSlide ? mousePosition.x : mousePosition.z);
    }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::SubscriptionId _tapId = 0, _moveId = 0, _releaseId = 0;
    bool _hearing = false;  // the current gesture began off the UI
};
