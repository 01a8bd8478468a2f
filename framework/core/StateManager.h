#pragma once
// StateManager: holds one current IState and forwards the frame update and the start of contacts
// to it. The current state is set with SwitchState, typically from another component's creation
// hook, before the manager's first run; while it is still empty the hooks do nothing.

#include <memory>

#include "engine/core/Behaviour.h"
#include "framework/core/IState.h"

namespace KelvoGames {

class StateManager : public engine::Behaviour {
    ENGINE_COMPONENT(StateManager)

    // Makes `state` current and enters it (again, if it already was current).
    virtual void SwitchState(std::shared_ptr<IState> state);
    const std::shared_ptr<IState>& CurrentState() const { return _currentState; }

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    std::shared_ptr<IState> _currentState;
};

}  // namespace KelvoGames
