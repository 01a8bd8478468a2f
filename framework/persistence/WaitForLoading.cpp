/*
 * Turns a list of components, or the SerializationCenter when the list is empty, into references
 * that a routine wait checks until nothing they still reach is loading.
 */
#include "framework/persistence/WaitForLoading.h"

#include "engine/core/Exceptions.h"
#include "framework/persistence/SerializationCenter.h"

namespace KelvoGames::Serialization {

WaitForLoading::State WaitForLoading::MakeState(const std::vector<ISerializableComponent*>& waitForThem) {
    State state;
    state.serializationCenter = SerializationCenter::Instance();
    if (waitForThem.empty() && !state.serializationCenter)
        throw engine::MissingComponentException("Serialization Center Was Not Found");
    // A null pointer still adds an entry, so the wait does not fall back to the centre.
    for (ISerializableComponent* component : waitForThem)
        state.waitForThem.emplace_back(dynamic_cast<engine::Component*>(component));
    return state;
}

WaitForLoading::WaitForLoading(const std::vector<ISerializableComponent*>& waitForThem)
    : WaitForLoading(MakeState(waitForThem)) {}

// The base is initialised before _state, so the lambda copies the state before it is moved from.
// Capturing that copy instead of this keeps the condition independent of the wait object's
// address.
WaitForLoading::WaitForLoading(State state)
    : engine::WaitWhile([state] { return state.KeepWaiting(); }), _state(std::move(state)) {}

bool WaitForLoading::keepWaiting() const {
    return _state.KeepWaiting();
}

bool WaitForLoading::State::KeepWaiting() const {
    if (waitForThem.empty()) {
        const SerializationCenter* center = serializationCenter.Get();
        return center && !center->IsLoadedAll();
    }
    for (const auto& ref : waitForThem) {
        auto* component = dynamic_cast<const ISerializableComponent*>(ref.Get());
        if (component && !component->IsLoaded()) return true;
    }
    return false;
}

}  // namespace KelvoGames::Serialization
