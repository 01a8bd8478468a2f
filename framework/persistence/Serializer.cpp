/*
 * Turns a component's states into one line of text, "name!value;" per field, and back, and moves
 * that text to and from the preference store under the component's key. Writing is strict and
 * throws on text the format can't hold, while parsing logs a bad entry and goes on.
 */
#include "framework/persistence/Serializer.h"

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace KelvoGames::Serialization {

namespace {

bool HasSeparator(std::string_view text) {
    return text.find(Serializer::KeySeparator) != std::string_view::npos ||
           text.find(Serializer::EndingSeparator) != std::string_view::npos;
}

}  // namespace

std::string Serializer::ToRecordText(const SerializableStates& states) {
    std::string record;
    WriteRecordText(states, record);
    return record;
}

void Serializer::WriteRecordText(const SerializableStates& states, std::string& record) {
    record.clear();
    for (const auto& [name, value] : states) {
        // The format has no escaping, so a separator inside a name or value would split the entry
        // wrongly on reading.
        if (HasSeparator(name))
            throw engine::ArgumentException("field name '" + name + "' contains \"!\" or \";\"");
        if (HasSeparator(value))
            throw engine::ArgumentException("field '" + name + "': value '" + value +
                                            "' contains \"!\" or \";\", which the record can't hold");
        record += name;
        record += KeySeparator;
        record += value;
        record += EndingSeparator;
    }
}

SerializableStates Serializer::ParseRecord(std::string_view text, std::string_view key) {
    SerializableStates states;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find(EndingSeparator, start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        // Steps past the separator. For "a!1;b!2;" start goes 0, 4, 8, then 9, which ends the
        // loop; the empty piece at 8 is skipped.
        start = end + 1;
        if (piece.empty()) continue;

        size_t bang = piece.find(KeySeparator);
        if (bang == std::string_view::npos) {
            engine::Log::Error("SERIALIZATION: record '" + std::string(key) + "': entry '" +
                               std::string(piece) + "' has no \"!\"; skipped");
            continue;
        }
        std::string_view name = piece.substr(0, bang);
        std::string_view value = piece.substr(bang + 1);
        // Cuts at a second "!", so "a!1!x" gives "1"; with none, find returns npos and the whole
        // value stays.
        value = value.substr(0, value.find(KeySeparator));
        if (states.Find(name)) {
            engine::Log::Error("SERIALIZATION: record '" + std::string(key) + "': field '" +
                               std::string(name) + "' appears twice; the first is kept");
            continue;
        }
        states.Add(std::string(name), std::string(value));
    }
    return states;
}

void Serializer::Save(ISerializableComponent& component, bool updateStorage) {
    component.ValidateSerializationSettings();
    // Records are saved after every level: written in storage kept from the last save.
    static SerializableStates states;
    static std::string record;
    // Both buffers are shared by all components, so saves must not overlap or nest. This step and
    // the next can throw, and they come before SetString so that a failure leaves the old record.
    component.WriteSerializableStates(states);
    WriteRecordText(states, record);
    engine::Prefs::SetString(component.serializationSettings().Key(), record);
    if (updateStorage) engine::Prefs::Save();
}

void Serializer::Load(ISerializableComponent& component) {
    component.ValidateSerializationSettings();
    const std::string& key = component.serializationSettings().Key();
    std::string record = engine::Prefs::GetString(key, "");
    // Nothing stored: the fields keep their current values and OnStatesRead is not called.
    if (record.empty()) return;
    component.SetSerializableStates(ParseRecord(record, key));
}

}  // namespace KelvoGames::Serialization
