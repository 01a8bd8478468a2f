#pragma once
// WaitForLoading: a routine wait that holds until persisted components have loaded.
//
//   co_await WaitForLoading({&provider, &other});   // until both report IsLoaded
//   co_await WaitForLoading();                      // until the SerializationCenter loaded all
//
// With no components and no SerializationCenter in the loaded scenes, construction throws
// engine::MissingComponentException("Serialization Center Was Not Found"). A component (or the
// centre) destroyed while waited for no longer holds the wait, since it can never load.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/persistence/ISerializableComponent.h"

namespace KelvoGames::Serialization {

class SerializationCenter;

class WaitForLoading : public engine::WaitWhile {
public:
    explicit WaitForLoading(const std::vector<ISerializableComponent*>& waitForThem = {});

    // Whether the wait still holds: while the centre has not loaded all (no components given),
    // else while one of the given components has not loaded.
    bool keepWaiting() const;

private:
    struct State {
        std::vector<engine::Ref<engine::Component>> waitForThem;
        engine::Ref<SerializationCenter> serializationCenter;
        bool KeepWaiting() const;
    };
    static State MakeState(const std::vector<ISerializableComponent*>& waitForThem);
    explicit WaitForLoading(State state);
    State _state;
};

}  // namespace KelvoGames::Serialization
