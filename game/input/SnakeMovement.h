#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/input/MouseInputController.h"

// A chain of body parts behind a head: the head runs forward on its own, turns with the
// "Horizontal" axis and shifts sideways with a pointer drag; each part eases after the one ahead.
// W doubles the speed; holding Q grows the chain by one part a frame.
class SnakeMovement : public engine::Behaviour {
    ENGINE_COMPONENT(SnakeMovement)

    // Element 0 is the head.
    std::vector<engine::Ref<engine::Transform>> bodyParts;
    float minDistance = 0.25f;
    // Parts at start, the head included.
    int beginSize = 1;
    float speed = 1;
    float rotationSpeed = 50;
    engine::Ref<engine::GameObject> bodytemplates;
    float dis = 0;
    engine::Ref<engine::Transform> curBodyPart;
    engine::Ref<engine::Transform> PrevBodyPart;
    engine::Ref<MouseInputController> _MouseInputController;

    void Move();
    void AddBodyPart();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    engine::Vector3 _prev;
    bool _hearing = false;  // the current drag began off the UI

private:
    void OnPointerMove(engine::Vector3 p);
    engine::SubscriptionId _tapId = 0, _moveId = 0;
};
