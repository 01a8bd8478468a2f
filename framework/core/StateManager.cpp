#include "framework/core/StateManager.h"

namespace KelvoGames {

// Each hook holds the state it calls: a state may switch away, dropping the manager's reference,
// while it is still running.

void StateManager::SwitchState(std::shared_ptr<IState> state) {
    _currentState = std::move(state);
    if (std::shared_ptr<IState> entered = _currentState) entered->EnterState(*this);
}

void StateManager::Start() {
    if (std::shared_ptr<IState> state = _currentState) state->EnterState(*this);
}

void StateManager::Update() {
    if (std::shared_ptr<IState> state = _currentState) state->UpdateState(*this);
}

void StateManager::OnCollisionEnter(const engine::Collision& collision) {
    if (std::shared_ptr<IState> state = _currentState) state->OnContactEnter(*this, collision);
}

}  // namespace KelvoGames
