#pragma once
// PersistedAnalyticsState: the persistence contract of the analytics providers. A provider lists
// its persisted fields as (name, value text) states; Save writes them as one record under the
// provider's preference key, Load reads the record back and hands the entries to the provider.
//
// Record: "name!value;" per field, in field order (e.g. "_totalFSImpression!3;_totalRVImpression!1;").
// Values: ints as decimal digits, floating values fixed-point with seven decimals, texts as they are.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace KelvoGames::Analytics {

class PersistedAnalyticsState {
public:
    using States = std::vector<std::pair<std::string, std::string>>;
    using StateMap = std::map<std::string, std::string>;

    virtual ~PersistedAnalyticsState() = default;

    // Preference key of the record (scene data) and whether to load at creation.
    std::string _serializationKey = "Undefined";
    bool _loadOnAwake = true;

    engine::Event<> LoadEvent;
    engine::Event<> SaveEvent;
    bool IsLoaded() const { return _isLoaded; }
    bool IsSaved() const { return _isSaved; }

    virtual void Load();
    // Writes the record; also makes the store durable when `updateStorage`.
    virtual void Save(bool updateStorage = true);

    virtual States GetSerializableStates() const = 0;
    // Assigns each field whose entry is present; others keep their values.
    virtual void SetSerializableStates(const StateMap& states) = 0;

    static std::string IntText(long long value) { return std::to_string(value); }
    static std::string FloatText(double value, int significantDigits = 7);
    // False (with the provider's field untouched) when the text is not a number of that kind; the
    // reason is logged with the key and the text.
    bool ReadInt(const StateMap& states, const char* name, int& field) const;
    bool ReadFloat(const StateMap& states, const char* name, float& field) const;
    bool ReadDouble(const StateMap& states, const char* name, double& field) const;
    bool ReadString(const StateMap& states, const char* name, std::string& field) const;

protected:
    // Creation-time load; the provider's Awake calls it.
    void SerializationAwake() {
        if (_loadOnAwake) Load();
    }

private:
    bool _isLoaded = false;
    bool _isSaved = false;
};

}  // namespace KelvoGames::Analytics
