/*
 * Turns held arrow keys into movement. Update turns the object in both modes and moves it only
 * when the body isn't used; FixedUpdate drives the body otherwise, so the two don't both move it.
 * Up wins over Down, and Right over Left, when both are held.
 */
#include "game/input/Character.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/ForceMode.h"
#include "engine/time/Time.h"

using namespace engine;

void Character::Start() { _rigidbody = GetComponent<Rigidbody>(); }

void Character::Update() {
    const float dt = Time::deltaTime();
    if (!_useRigidbody) {
        if (Input::GetKey(KeyCode::UpArrow))
            transform().Translate(transform().forward() * (_moveSpeed * dt), true);
        else if (Input::GetKey(KeyCode::DownArrow))
            transform().Translate(-transform().forward() * (_moveSpeed * dt), true);
    }
    if (Input::GetKey(KeyCode::RightArrow))
        transform().Rotate({0, _rotateSpeed * dt, 0});
    else if (Input::GetKey(KeyCode::LeftArrow))
        transform().Rotate({0, -_rotateSpeed * dt, 0});
}

void Character::FixedUpdate() {
    if (!_useRigidbody || !_rigidbody) return;
    Vector3 direction;
    if (Input::GetKey(KeyCode::UpArrow))
        direction = transform().forward();
    else if (Input::GetKey(KeyCode::DownArrow))
        direction = -transform().forward();
    else {
        _rigidbody->SetVelocity(Vector3::zero());
        return;
    }
    // The gap between wanted and present velocity is divided by the step: going from 1 to 3 in
    // 0.02 s gives 100, and at the wanted velocity the force is zero.
    _rigidbody->AddForce((direction * _moveSpeed - _rigidbody->velocity()) / Time::fixedDeltaTime());
}
