/*
 * Bridges a component's declared fields and the serializer, and decides when loads and saves are
 * announced. Load and Save pass through one wrapper that turns exceptions into an error line and a
 * false result; the serializer then calls back into the state methods here, which walk a freshly
 * declared field list. Events wait until SerializationStart has run.
 */
#include "framework/persistence/SerializableComponent.h"

#include <exception>

#include "engine/log/Log.h"
#include "framework/persistence/Serializer.h"

namespace KelvoGames::Serialization {

const FieldList& SerializableComponent::Fields() {
    _fields.Clear();
    DeclareFields(_fields);
    return _fields;
}

// Runs one record operation; on success sets `done` and announces it (once start has run).
template <class F>
bool SerializableComponent::RunRecordOperation(F&& operation, const char* failed, bool& done,
                                               engine::Event<>& event) {
    try {
        operation();
    } catch (const std::exception& e) {
        engine::Log::Error("SERIALIZATION: record '" + _serializationSettings.Key() + "' " + failed + ": " +
                           e.what());
        return false;
    }
    // Reached only without an exception; after a failure the flag keeps what an earlier call left,
    // so a failed reload still reads as loaded.
    done = true;
    if (_isStartCalled) event.Raise();
    return true;
}

bool SerializableComponent::Load() {
    // An empty or missing record also counts as loaded: the serializer returns normally, so the
    // flag is set and the result is true.
    return RunRecordOperation([this] { Serializer::Load(*this); }, "not loaded", _isLoaded, _loadEvent);
}

bool SerializableComponent::Save(bool updateStorage) {
    return RunRecordOperation([this, updateStorage] { Serializer::Save(*this, updateStorage); }, "not saved",
                              _isSaved, _saveEvent);
}

SerializableStates SerializableComponent::GetSerializableStates() {
    SerializableStates states;
    WriteSerializableStates(states);
    return states;
}

void SerializableComponent::WriteSerializableStates(SerializableStates& states) {
    states.Clear();
    for (const FieldList::Field& field : Fields().fields()) {
        std::string text;
        try {
            text = field.write(field.member);
        } catch (const engine::EngineException& e) {
            // Rethrown to add the field's name; under Save it reaches RunRecordOperation, and the
            // stored record stays as it was.
            throw engine::ArgumentException(std::string("field '").append(field.name).append("': ") + e.what());
        }
        states.Add(field.name, text);
    }
}

void SerializableComponent::SetSerializableStates(const SerializableStates& states) {
    // Driven by the declared fields, not the stored ones: a stored name no longer declared is
    // ignored, and a declared field absent from the record keeps its value.
    for (const FieldList::Field& field : Fields().fields()) {
        const std::string* text = states.Find(field.name);
        if (!text) continue;
        try {
            field.read(field.member, *text);
        } catch (const engine::EngineException& e) {
            // One unreadable field must not cost the others their stored values.
            engine::Log::Error("SERIALIZATION: record '" + _serializationSettings.Key() + "', field '" +
                               std::string(field.name) + "' keeps its value: " + e.what());
        }
    }
    OnStatesRead();
}

void SerializableComponent::ReportOutOfRange(const char* name, const std::string& value,
                                             const std::string& min, const std::string& max,
                                             const std::string& kept) const {
    engine::Log::Warning("SERIALIZATION: record '" + _serializationSettings.Key() + "', field '" + name +
                         "' holds " + value + ", outside " + min + " to " + max + "; using " + kept);
}

void SerializableComponent::SerializationAwake() {
    // Declared now, so that the list has its storage when the first save comes in play.
    Fields();
    if (_serializationSettings.LoadOnAwake()) Load();
}

void SerializableComponent::SerializationStart() {
    if (_isLoaded) _loadEvent.Raise();
    if (_isSaved) _saveEvent.Raise();
    // Set last, so a Save made by a load subscriber is announced once, by the line above, not
    // twice.
    _isStartCalled = true;
}

}  // namespace KelvoGames::Serialization
