#pragma once
// TotalPlayedSessionCountProvider: the number of application launches including the current one
// (returning from a pause does not count). The very first launch of the installation raises
// FirstRunEvent.

#include <climits>

#include "framework/core/Singleton.h"
#include "framework/persistence/SerializableComponent.h"

namespace KelvoGames::Analytics {

class TotalPlayedSessionCountProvider : public Singleton<TotalPlayedSessionCountProvider>,
                                        public Serialization::SerializableComponent {
    ENGINE_COMPONENT(TotalPlayedSessionCountProvider)

    engine::Event<> FirstRunEvent;

    virtual int SessionsPlayed() const { return _playedSessionsCount; }
    virtual bool IsFirstRun() const { return _isFirstRun; }

    void Awake() override { Singleton::Awake(); }
    void OnEnable() override;

protected:
    virtual void DispatchFirstRunEvent() { FirstRunEvent.Raise(); }

protected:
    void DeclareFields(Serialization::FieldList& fields) override {
        fields.Add("_playedSessionsCount", _playedSessionsCount);
    }
    void OnStatesRead() override { KeepInRange(_playedSessionsCount, "_playedSessionsCount", 0, INT_MAX); }

private:
    int _playedSessionsCount = 0;
    bool _isFirstRun = false;
    bool _wasEnabled = false;
};

}  // namespace KelvoGames::Analytics
