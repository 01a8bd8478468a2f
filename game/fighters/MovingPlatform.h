#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// An arena platform that moves and/or turns back and forth for ever, linearly.
class MovingPlatform : public engine::Behaviour {
    ENGINE_COMPONENT(MovingPlatform)

    void Start() override;

    engine::Vector3 _moveToPosition;
    engine::Vector3 _rotateToPosition;
    float _moveDuration = 1;
    float _rotateDuration = 1;
    bool _rotate = false;
    bool _move = false;
};
