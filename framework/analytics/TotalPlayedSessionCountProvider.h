#pragma once
// TotalPlayedSessionCountProvider: the number of application launches including the current one
// (returning from a pause does not count). The very first launch of the installation raises
// FirstRunEvent.

#include "framework/analytics/PersistedAnalyticsState.h"
#include "framework/core/Singleton.h"

namespace KelvoGames::Analytics {

class TotalPlayedSessionCountProvider : public Singleton<TotalPlayedSessionCountProvider>,
                                        public PersistedAnalyticsState {
    ENGINE_COMPONENT(TotalPlayedSessionCountProvider)

    engine::Event<> FirstRunEvent;

    virtual int SessionsPlayed() const { return _playedSessionsCount; }
    virtual bool IsFirstRun() const { return _isFirstRun; }

    void Awake() override {
        Singleton::Awake();
        SerializationAwake();
    }
    void OnEnable() override;

    States GetSerializableStates() const override { return {{"_playedSessionsCount", IntText(_playedSessionsCount)}}; }
    void SetSerializableStates(const StateMap& states) override {
        ReadInt(states, "_playedSessionsCount", _playedSessionsCount);
    }

protected:
    virtual void DispatchFirstRunEvent() { FirstRunEvent.Raise(); }

private:
    int _playedSessionsCount = 0;
    bool _isFirstRun = false;
    bool _wasEnabled = false;
};

}  // namespace KelvoGames::Analytics
