#pragma once
// InGameTimeProvider: play time over all sessions (persisted at every session end) and since this
// application start. Each frame adds its unscaled time step, capped at 0.1 s so the first frame
// after returning from the background does not add the whole gap.

#include "framework/analytics/EventSubscriptions.h"
#include "framework/core/Singleton.h"
#include "framework/persistence/SerializableComponent.h"
#include "framework/utilities/NumberUtils.h"

namespace KelvoGames::Analytics {

class InGameTimeProvider : public Singleton<InGameTimeProvider>, public Serialization::SerializableComponent {
    ENGINE_COMPONENT(InGameTimeProvider)

    static constexpr float MaxFrameStep = 0.1f;

    // Whole seconds.
    virtual int TotalInGameTime() const { return NumberUtils::TruncateToInt(_totalInGameTime); }
    virtual int SessionInGameTime() const { return NumberUtils::TruncateToInt(_sessionInGameTime); }

    void Awake() override;
    void Update() override;
    void OnDestroySpecific() override { _sessionSubscription.Clear(); }

protected:
    virtual void OnSessionEndEvent() { Save(true); }

protected:
    void DeclareFields(Serialization::FieldList& fields) override {
        fields.Add("_totalInGameTime", _totalInGameTime);
    }
    // Play time is reported in whole seconds as a 32-bit int: at most 68 years of it.
    void OnStatesRead() override { KeepInRange(_totalInGameTime, "_totalInGameTime", 0.0, double(INT_MAX)); }

private:
    double _totalInGameTime = 0;
    double _sessionInGameTime = 0;
    EventSubscriptions _sessionSubscription;
};

}  // namespace KelvoGames::Analytics
