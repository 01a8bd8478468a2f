#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

// Arrow-key movement: Up and Down drive along the object's heading, Left and Right turn it. With
// `_useRigidbody` the drive goes through the object's physics body, otherwise through its
// transform.
class Character : public engine::Behaviour {
    ENGINE_COMPONENT(Character)

    float _moveSpeed = 3;
    // Degrees per second.
    float _rotateSpeed = 120;
    bool _useRigidbody = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

protected:
    engine::Ref<engine::Rigidbody> _rigidbody;
};
