#pragma once
// InLevelTimeProvider: time spent inside levels: over all sessions (persisted at every level end),
// since this application start, and in the current or last level. Frames add their unscaled time
// step, capped at 0.1 s, while a level runs. The last level's duration stays readable until the
// next level starts, so every listener of a level-end event reads it whatever their order.

#include "framework/analytics/EventSubscriptions.h"
#include "framework/core/Singleton.h"
#include "framework/persistence/SerializableComponent.h"
#include "framework/utilities/NumberUtils.h"

namespace KelvoGames::Analytics {

class InLevelTimeProvider : public Singleton<InLevelTimeProvider>,
                            public Serialization::SerializableComponent {
    ENGINE_COMPONENT(InLevelTimeProvider)

    static constexpr float MaxFrameStep = 0.1f;

    // Whole seconds.
    virtual int TotalInLevelTime() const { return NumberUtils::TruncateToInt(_totalInLevelTime); }
    virtual int SessionPlaytime() const { return NumberUtils::TruncateToInt(_sessionPlaytime); }
    virtual int CurrentLevelDuration() const { return NumberUtils::TruncateToInt(_currentLevelDuration); }
    bool IsLevelStarted() const { return _isLevelStarted; }

    void Awake() override;
    void Update() override;
    void OnDestroySpecific() override { _levelSubscriptions.Clear(); }

protected:
    virtual void OnLevelStarted(int levelIndex);
    virtual void OnLevelFinish(int levelIndex);

protected:
    void DeclareFields(Serialization::FieldList& fields) override {
        // Stored as a float, as it always was; summed in double, since a float total stops
        // growing by frame steps after about 146 hours.
        fields.AddAs<float>("_totalInLevelTime", _totalInLevelTime);
    }
    void OnStatesRead() override { KeepInRange(_totalInLevelTime, "_totalInLevelTime", 0.0, double(INT_MAX)); }

private:
    double _totalInLevelTime = 0;
    double _sessionPlaytime = 0;
    double _currentLevelDuration = 0;
    bool _isLevelStarted = false;
    EventSubscriptions _levelSubscriptions;
};

}  // namespace KelvoGames::Analytics
