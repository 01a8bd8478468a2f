/*
 * Finds the body once in Awake and pushes it on each physics step, so a changed force acts from
 * the next step on; without a body nothing happens.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"

// A constant extra force on its object's body, every physics step.
class CustomGravity : public engine::Behaviour {
    ENGINE_COMPONENT(CustomGravity)

    void Awake() override { _body = GetComponent<engine::Rigidbody>(); }
    void FixedUpdate() override {
        if (_body) _body->AddForce(force, forceMode);
    }
    // Replaces only the vertical part; x and z keep their values.
    void SetYGravity(float yGravity) { force.y = yGravity; }
    engine::Rigidbody* Body() const { return _body.Get(); }

    engine::Vector3 force{0, -9.81f, 0};
    engine::ForceMode forceMode = engine::ForceMode::Acceleration;
    engine::Ref<engine::Rigidbody> _body;
    int _minVelocityYForAirDrag = 0;
};
