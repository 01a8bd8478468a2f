#pragma once
// EventDistributionProvider: the window of the newest notable moments of a session (three by
// default). EntryEvent reports the window once per session, when it first fills; at session end
// the window is stored, and at the next real session start ExitEvent reports it. A resumption
// within the pause threshold takes the stored window back and sends no second entry event.
//
// A stored window that does not parse is logged with its text and dropped.

#include <string>

#include "framework/analytics/EventDistributionInfo.h"
#include "framework/analytics/EventSubscriptions.h"
#include "framework/core/Singleton.h"
#include "framework/persistence/SerializableComponent.h"

namespace KelvoGames::Analytics {

class EventDistributionProvider : public Singleton<EventDistributionProvider>,
                                  public Serialization::SerializableComponent {
    ENGINE_COMPONENT(EventDistributionProvider)

    engine::Event<const EventDistributionInfo&> EntryEvent;
    engine::Event<const EventDistributionInfo&> ExitEvent;

    int _maxPlacementsCount = 3;  // scene setting

    void Awake() override;
    void OnDestroySpecific() override { _sessionSubscriptions.Clear(); }

    virtual void AddPlacement(const std::string& placement);
    const EventDistributionInfo& CurrentDistribution() const { return _currentDistributionInfo; }
    const std::string& StoredDistributionJson() const { return _distributionInfoJson; }

protected:
    virtual void DispatchEntryEvent(const EventDistributionInfo& info) { EntryEvent.Raise(info); }
    virtual void OnSessionStarted(bool wasPaused);
    virtual void ResetEntryEvent();
    virtual void OnSessionEnded();

protected:
    void DeclareFields(Serialization::FieldList& fields) override {
        fields.Add("_distributionInfoJson", _distributionInfoJson);
    }

private:
    EventDistributionInfo _currentDistributionInfo;
    std::string _distributionInfoJson;
    bool _isEntryEventDispatched = false;
    EventSubscriptions _sessionSubscriptions;
};

}  // namespace KelvoGames::Analytics
