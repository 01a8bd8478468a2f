/*
 * Converts the controller's pointer events into slide values and raises them again, for gestures
 * that began off the UI.
 */
#include "game/input/SlideControl.h"

#include "game/input/PointerHelper.h"

using namespace engine;

// Reads the pointer directly, whether or not a gesture is under way, so a caller that polls it
// must track tap and release itself. Without a controller the value is 0.
float SlideControl::GetCurrentSlidePosition() const {
    return _inputController ? ToSlidePosition(_inputController->GetMouseWorldPosition()) : 0.0f;
}

void SlideControl::Awake() {
    _tapId = _moveId = _releaseId = 0;
    if (!_inputController) return;
    _tapId = _inputController->MouseTapEvent.Subscribe([this](Vector3 p) {
        _hearing = !PointerHelper::PressBeganOnUi();
        if (_hearing) MouseTapEvent.Raise(ToSlidePosition(p));
    });
    _moveId = _inputController->MouseMoveEvent.Subscribe([this](Vector3 p) {
        if (_hearing) MouseMoveEvent.Raise(ToSlidePosition(p));
    });
    _releaseId = _inputController->MouseReleaseEvent.Subscribe([this](Vector3 p) {
        if (!_hearing) return;
        // Cleared before the event is raised, so a second release without a new press is dropped.
        _hearing = false;
        MouseReleaseEvent.Raise(ToSlidePosition(p));
    });
}

void SlideControl::OnDestroy() {
    if (!_inputController) return;
    _inputController->MouseTapEvent.Unsubscribe(_tapId);
    _inputController->MouseMoveEvent.Unsubscribe(_moveId);
    _inputController->MouseReleaseEvent.Unsubscribe(_releaseId);
}
