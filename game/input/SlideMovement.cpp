/*
 * Tap and release switch the motion on and off, while FixedUpdate polls the slide value itself, so
 * the change is measured per physics step and not per pointer event.
 */
#include "game/input/SlideMovement.h"

#include "engine/time/Time.h"

using namespace engine;

void SlideMovement::Awake() {
    _tapId = _releaseId = 0;
    if (!_slideControl) return;
    _tapId = _slideControl->MouseTapEvent.Subscribe([this](float slide) {
        _shouldMove = true;
        // Starting from the tap's own value keeps the body from jumping by the distance between
        // two gestures.
        _previousSlidePosition = slide;
    });
    _releaseId = _slideControl->MouseReleaseEvent.Subscribe([this](float) {
        _shouldMove = false;
        if (_rigidbody) _rigidbody->SetVelocity(Vector3::zero());
    });
}

void SlideMovement::OnDestroy() {
    if (!_slideControl) return;
    _slideControl->MouseTapEvent.Unsubscribe(_tapId);
    _slideControl->MouseReleaseEvent.Unsubscribe(_releaseId);
}

void SlideMovement::FixedUpdate() {
    if (!_shouldMove || !_slideControl || !_rigidbody) return;
    _currentSlidePosition = _slideControl->GetCurrentSlidePosition();
    // A slide from 0.10 to 0.14 in a 0.02 second step gives 2 units per second. The whole velocity
    // is replaced, so vertical and forward speed are zero while sliding.
    _rigidbody->SetVelocity(Vector3::right() * ((_currentSlidePosition - _previousSlidePosition) / Time::fixedDeltaTime()));
    _previousSlidePosition = _currentSlidePosition;
}
