#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/input/AbstractInputController.h"

// A floating virtual joystick on the input plane: a tap puts its base under the finger, a drag
// points the stick, and a base left further than `_maxDistance` behind is dragged along.
class JoystickControl : public engine::Behaviour {
    ENGINE_COMPONENT(JoystickControl)

    engine::Event<engine::Vector3> MouseTapEvent;
    engine::Event<engine::Vector3> MouseMoveEvent;
    engine::Event<engine::Vector3> MouseReleaseEvent;
    engine::Ref<AbstractInputController> _inputController;
    float _maxDistance = 1.25f;
    float _minDistance = 0.1f;

    engine::Vector3 Direction() const { return _direction; }
    engine::Vector3 ArrowVector() const { return _arrowVector; }
    // Can exceed 1 for the one event in which the base is dragged along.
    float DistanceFactor() const { return _arrowVector.magnitude() / _maxDistance; }
    bool HasMoved() const { return _arrowVector.sqrMagnitude() > _minDistance * _minDistance; }
    engine::Vector3 BasePosition() const { return _basePosition; }

    virtual void OnTap(engine::Vector3 p);
    virtual void OnMove(engine::Vector3 p);
    virtual void OnRelease(engine::Vector3 p);
    void ResetJoystick(engine::Vector3 mousePosition);
    void Reset();
    void CalculateTapPosition();

    void Awake() override;
    void OnDestroy() override;

protected:
    // Arrow and direction from the pointer, then the drag-along and the event.
    virtual void UpdateArrow(engine::Vector3 p);
    // Whether the gesture whose press just came in is this control's: the world's, so presses
    // on the UI are left to the UI.
    virtual bool HearsPress() const;
    static engine::Vector3 Normalised(engine::Vector3 v);

    engine::Ref<engine::Transform> _cameraTransform;
    engine::Vector3 _arrowVector;
    engine::Vector3 _direction;
    engine::Vector3 _basePosition;
    engine::Vector3 _currentPosition;

private:
    engine::SubscriptionId _tapId = 0, _moveId = 0, _releaseId = 0;
    bool _hearing = false;  // the current gesture is this control's
};
