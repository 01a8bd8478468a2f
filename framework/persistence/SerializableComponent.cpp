#include "framework/persistence/SerializableComponent.h"

#include <exception>

#include "engine/log/Log.h"
#include "framework/persistence/Serializer.h"

namespace KelvoGames::Serialization {

FieldList SerializableComponent::Fields() {
    FieldList fields;
    DeclareFields(fields);
    return fields;
}

bool SerializableComponent::Load() {
    try {
        Serializer::Load(*this);
    } catch (const std::exception& e) {
        engine::Log::Error("SERIALIZATION: record '" + _serializationSettings.Key() +
                           "' not loaded: " + e.what());
        return false;
    }
    _isLoaded = true;
    if (_isStartCalled) _loadEvent.Raise();
    return true;
}

bool SerializableComponent::Save(bool updateStorage) {
    try {
        Serializer::Save(*this, updateStorage);
    } catch (const std::exception& e) {
        engine::Log::Error("SERIALIZATION: record '" + _serializationSettings.Key() +
                           "' not saved: " + e.what());
        return false;
    }
    _isSaved = true;
    if (_isStartCalled) _saveEvent.Raise();
    return true;
}

SerializableStates SerializableComponent::GetSerializableStates() {
    SerializableStates states;
    const FieldList fields = Fields();
    for (const FieldList::Field& field : fields.fields()) {
        std::string text;
        try {
            text = field.write(field.member);
        } catch (const engine::EngineException& e) {
            throw engine::ArgumentException("field '" + field.name + "': " + e.what());
        }
        states.Add(field.name, std::move(text));
    }
    return states;
}

void SerializableComponent::SetSerializableStates(const SerializableStates& states) {
    const FieldList fields = Fields();
    for (const FieldList::Field& field : fields.fields()) {
        const std::string* text = states.Find(field.name);
        if (!text) continue;
        try {
            field.read(field.member, *text);
        } catch (const engine::EngineException& e) {
            // One unreadable field must not cost the others their stored values.
            engine::Log::Error("SERIALIZATION: record '" + _serializationSettings.Key() + "', field '" +
                               field.name + "' keeps its value: " + e.what());
        }
    }
}

void SerializableComponent::SerializationAwake() {
    if (_serializationSettings.LoadOnAwake()) Load();
}

void SerializableComponent::SerializationStart() {
    if (_isLoaded) _loadEvent.Raise();
    if (_isSaved) _saveEvent.Raise();
    _isStartCalled = true;
}

}  // namespace KelvoGames::Serialization
