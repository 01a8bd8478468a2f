#pragma once

namespace engine {
class Collision;
}

namespace KelvoGames {

class StateManager;

// One state of a StateManager. There is no exit notification: a state that needs one does it
// before it switches the manager.
class IState {
public:
    virtual ~IState() = default;
    // When the state becomes current, and for the initial state when the manager first runs.
    virtual void EnterState(StateManager& manager) = 0;
    // Every frame while the state is current.
    virtual void UpdateState(StateManager& manager) = 0;
    // When the manager's object starts touching another body.
    virtual void OnContactEnter(StateManager& manager, const engine::Collision& collision) = 0;
};

}  // namespace KelvoGames
