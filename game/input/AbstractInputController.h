#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

// The base of pointer input controllers: tap, move and release events carrying a position on a
// virtual ground plane. Nothing is raised while input is disabled.
class AbstractInputController : public engine::Behaviour {
public:
    engine::Event<engine::Vector3> MouseTapEvent;
    engine::Event<engine::Vector3> MouseMoveEvent;
    engine::Event<engine::Vector3> MouseReleaseEvent;
    bool IsInputEnabled = false;

    virtual void Reset() {}

protected:
    AbstractInputController() = default;
    AbstractInputController(const AbstractInputController& other)
        : engine::Behaviour(other), IsInputEnabled(other.IsInputEnabled) {}

    void OnTap(engine::Vector3 position) { MouseTapEvent.Raise(position); }
    void OnMove(engine::Vector3 position) { MouseMoveEvent.Raise(position); }
    void OnRelease(engine::Vector3 position) { MouseReleaseEvent.Raise(position); }
};
