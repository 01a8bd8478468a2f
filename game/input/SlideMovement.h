#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/input/SlideControl.h"

// A body that follows a sideways slide: between the slide's tap and release it moves along world
// right by exactly as much as the slide value changed since the last physics step.
class SlideMovement : public engine::Behaviour {
    ENGINE_COMPONENT(SlideMovement)

    engine::Ref<SlideControl> _slideControl;
    engine::Ref<engine::Rigidbody> _rigidbody;

    bool ShouldMove() const { return _shouldMove; }

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

protected:
    bool _shouldMove = false;
    float _previousSlidePosition = 0;
    float _currentSlidePosition = 0;

private:
    engine::SubscriptionId _tapId = 0, _releaseId = 0;
};
