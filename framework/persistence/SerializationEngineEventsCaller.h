#pragma once
// SerializationEngineEventsCaller: put it on every object that carries persisted components. At
// its creation it lets each of them load (those whose settings ask for it), in component order;
// at its start step, before the first frame update, it lets them announce loads and saves that
// happened so far.

#include "engine/core/Behaviour.h"

namespace KelvoGames::Serialization {

class SerializationEngineEventsCaller : public engine::Behaviour {
    ENGINE_COMPONENT(SerializationEngineEventsCaller)

    void Awake() override;
    void Start() override;
};

}  // namespace KelvoGames::Serialization
