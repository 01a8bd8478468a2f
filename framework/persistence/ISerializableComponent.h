#pragma once
// ISerializableComponent: a component whose marked fields are kept in the preference store as one
// record under its settings' key. SerializableComponent implements all of it; derive from that.
//
// Events: LoadEvent and SaveEvent are raised after a load or save, but never before the
// component's after-creation step (SerializationStart): a load at creation is announced once, from
// that step, so that other components have had their creation step to subscribe.

#include "engine/core/Event.h"
#include "framework/persistence/SerializableStates.h"
#include "framework/persistence/SerializationSettings.h"

namespace KelvoGames::Serialization {

class ISerializableComponent {
public:
    virtual ~ISerializableComponent() = default;

    virtual engine::Event<>& LoadEvent() = 0;
    virtual engine::Event<>& SaveEvent() = 0;
    virtual const SerializationSettings& serializationSettings() const = 0;
    // Set once a load (or save) has run; never cleared.
    virtual bool IsLoaded() const = 0;
    virtual bool IsSaved() const = 0;

    // Reads the record and applies it. False (with an error logged) when it could not run.
    virtual bool Load() = 0;
    // Writes the record; flushes the store if `updateStorage`. False (with an error logged and the
    // store unchanged) when the record could not be written.
    virtual bool Save(bool updateStorage = true) = 0;

    // One entry per persisted field, in declaration order: the field's name and its value text.
    virtual SerializableStates GetSerializableStates() = 0;
    // The same into `states`, which is emptied first and keeps its storage.
    virtual void WriteSerializableStates(SerializableStates& states) = 0;
    // Parses and assigns every persisted field named in `states`; the others keep their values.
    virtual void SetSerializableStates(const SerializableStates& states) = 0;

    // Runs before every load and save.
    virtual void ValidateSerializationSettings() = 0;
    // Called by SerializationEngineEventsCaller at the component's creation and after-creation step.
    virtual void SerializationAwake() = 0;
    virtual void SerializationStart() = 0;
};

}  // namespace KelvoGames::Serialization
