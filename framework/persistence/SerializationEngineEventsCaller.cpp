/*
 * Passes the awake and start steps on to the persisted components of its own object. Each step
 * looks them up afresh, so one added in between gets no awake call from here but does get the
 * start call.
 */
#include "framework/persistence/SerializationEngineEventsCaller.h"

#include "engine/core/GameObject.h"
#include "framework/persistence/ISerializableComponent.h"

namespace KelvoGames::Serialization {

void SerializationEngineEventsCaller::Awake() {
    std::vector<ISerializableComponent*> components = gameObject().GetComponents<ISerializableComponent>();
    for (size_t i = 0, count = components.size(); i < count; ++i) components[i]->SerializationAwake();
}

void SerializationEngineEventsCaller::Start() {
    std::vector<ISerializableComponent*> components = gameObject().GetComponents<ISerializableComponent>();
    for (size_t i = 0, count = components.size(); i < count; ++i) components[i]->SerializationStart();
}

}  // namespace KelvoGames::Serialization
