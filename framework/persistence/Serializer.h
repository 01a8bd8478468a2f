#pragma once
// Serializer: a component's record in the preference store. The record is every state entry as
// name "!" value ";", in field order, e.g. "_totalFSImpression!3;_totalRVImpression!1;". There is
// no escaping, so a name or value holding "!" or ";" is refused rather than written.

#include <string>
#include <string_view>

#include "framework/persistence/ISerializableComponent.h"

namespace KelvoGames::Serialization {

class Serializer {
public:
    static constexpr char KeySeparator = '!';
    static constexpr char EndingSeparator = ';';

    // Stores the component's record under its key, replacing the previous one, and flushes the
    // store if `updateStorage`. Throws engine::ArgumentException (store unchanged) for a record
    // that would not read back.
    static void Save(ISerializableComponent& component, bool updateStorage = true);
    // Reads the record under the component's key and hands it to SetSerializableStates; an empty
    // or missing record applies nothing.
    static void Load(ISerializableComponent& component);

    // The record text of `states`; throws engine::ArgumentException when a name or value holds a
    // separator.
    static std::string ToRecordText(const SerializableStates& states);
    // The same into `record`, replacing what it held; on a throw `record` holds part of it.
    static void WriteRecordText(const SerializableStates& states, std::string& record);
    // The entries of a record text. Empty pieces are skipped; a piece without "!" and a repeated
    // name are reported as errors naming `key` and skipped, so the rest still loads. Only the text
    // before a second "!" is the value.
    static SerializableStates ParseRecord(std::string_view text, std::string_view key);
};

}  // namespace KelvoGames::Serialization
