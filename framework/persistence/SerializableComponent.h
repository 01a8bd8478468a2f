#pragma once
// SerializableComponent: the shared implementation of ISerializableComponent. A persisted
// component derives from it beside its engine base and lists its fields once:
//
//   class AdUsageAnalyticsProvider : public engine::Behaviour,
//                                    public KelvoGames::Serialization::SerializableComponent {
//       ENGINE_COMPONENT(AdUsageAnalyticsProvider)
//   protected:
//       void DeclareFields(KelvoGames::Serialization::FieldList& fields) override {
//           fields.Add("_totalFSImpression", _totalFSImpression)
//                 .Add("_totalRVImpression", _totalRVImpression);
//       }
//   private:
//       int _totalFSImpression = 0;
//       int _totalRVImpression = 0;
//   };
//
// The record of that component reads "_totalFSImpression!3;_totalRVImpression!1;". Give it a key
// with SetSerializationSettings when the scene is set up, and put a SerializationEngineEventsCaller
// on the same object so that it loads at creation.
//
// Load and Save never throw: a record that can't be read or written is reported as one error line
// naming the key (and field) and the call returns false. Inside a record, a field whose text does
// not parse keeps its current value and the other fields still load.

#include <cmath>
#include <string>
#include <type_traits>

#include <fmt/format.h>

#include "framework/persistence/FieldList.h"
#include "framework/persistence/ISerializableComponent.h"

namespace KelvoGames::Serialization {

class SerializableComponent : public ISerializableComponent {
public:
    engine::Event<>& LoadEvent() override { return _loadEvent; }
    engine::Event<>& SaveEvent() override { return _saveEvent; }
    const SerializationSettings& serializationSettings() const override { return _serializationSettings; }
    void SetSerializationSettings(SerializationSettings settings) {
        _serializationSettings = std::move(settings);
    }
    bool IsLoaded() const override { return _isLoaded; }
    bool IsSaved() const override { return _isSaved; }

    bool Load() override;
    bool Save(bool updateStorage = true) override;

    SerializableStates GetSerializableStates() override;
    void WriteSerializableStates(SerializableStates& states) override;
    void SetSerializableStates(const SerializableStates& states) override;

    void ValidateSerializationSettings() override {}
    void SerializationAwake() override;
    void SerializationStart() override;

protected:
    SerializableComponent() = default;
    // A copy is a new component: it keeps the settings, not the flags or the subscribers.
    SerializableComponent(const SerializableComponent& other)
        : _serializationSettings(other._serializationSettings) {}
    SerializableComponent& operator=(const SerializableComponent&) = delete;
    ~SerializableComponent() override = default;

    // Adds every persisted field, in record order. Called on each load and save.
    virtual void DeclareFields(FieldList& fields) = 0;
    // Called after the stored states were read into the fields: the place to bring values that an
    // earlier version, a fault or a hand edit left outside their sane range back into it.
    virtual void OnStatesRead() {}

    // Brings `field` into min..max (NaN to `nanValue`), reporting a change as a warning that names
    // the record and the field. Returns whether the value was in range.
    template <class T>
    bool KeepInRange(T& field, const char* name, T min, T max, T nanValue = T{}) {
        T kept = field;
        if constexpr (std::is_floating_point_v<T>)
            if (std::isnan(field)) kept = nanValue;
        if (kept < min) kept = min;
        if (kept > max) kept = max;
        if (kept == field) return true;
        ReportOutOfRange(name, fmt::format("{}", field), fmt::format("{}", min), fmt::format("{}", max),
                         fmt::format("{}", kept));
        field = kept;
        return false;
    }
    void ReportOutOfRange(const char* name, const std::string& value, const std::string& min,
                          const std::string& max, const std::string& kept) const;

private:
    // The fields declared afresh, in storage kept from the last time.
    const FieldList& Fields();
    template <class F>
    bool RunRecordOperation(F&& operation, const char* failed, bool& done, engine::Event<>& event);

    SerializationSettings _serializationSettings;
    bool _isLoaded = false;
    bool _isSaved = false;
    bool _isStartCalled = false;
    engine::Event<> _loadEvent;
    engine::Event<> _saveEvent;
    FieldList _fields;  // a copy declares its own: its members are elsewhere
};

}  // namespace KelvoGames::Serialization
