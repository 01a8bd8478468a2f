#pragma once
// CalendarDaysVisitedProvider: how many calendar days (UTC) the player has launched the game on.
// Checked once per launch: a launch counts a new day when its day of the month differs from the
// last counted visit's, or when more than 24 hours lie between them. The first launch counts day 1.
//
// `_lastRunDateStr` is the moment of the last counted visit day, in UTC, as MM/dd/yyyy HH:mm:ss
// (e.g. 12/18/2026 00:45:16).

#include <climits>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/time/Clock.h"
#include "framework/persistence/SerializableComponent.h"

namespace KelvoGames::Analytics {

class CalendarDaysVisitedProvider : public engine::Behaviour, public Serialization::SerializableComponent {
    ENGINE_COMPONENT(CalendarDaysVisitedProvider)

    engine::Event<> UniqueDaysUpdatedEvent;

    virtual int DaysVisited() const { return _daysVisited; }

    void OnEnable() override;

    static std::string FormatDate(engine::UtcTime time);
    // Nothing for a text that is not a valid MM/dd/yyyy HH:mm:ss. A valid date outside
    // EarliestDate() to LatestDate() (what the clock's arithmetic holds) gives the nearer end and
    // sets `outOfRange`.
    static std::optional<engine::UtcTime> ParseDate(const std::string& text, bool& outOfRange);
    static std::optional<engine::UtcTime> ParseDate(const std::string& text) {
        bool outOfRange = false;
        return ParseDate(text, outOfRange);
    }
    static engine::UtcTime EarliestDate();
    static engine::UtcTime LatestDate();

protected:
    virtual void CheckForDaysVisited();
    virtual bool IsDateChangedFromLastRun(engine::UtcTime now) const;
    virtual void UpdateDaysVisited();
    virtual void DispatchUniqueDaysUpdatedEvent() { UniqueDaysUpdatedEvent.Raise(); }

protected:
    void DeclareFields(Serialization::FieldList& fields) override {
        fields.Add("_lastRunDateStr", _lastRunDateStr);
        fields.Add("_daysVisited", _daysVisited);
    }
    void OnStatesRead() override { KeepInRange(_daysVisited, "_daysVisited", 0, INT_MAX); }

private:
    std::string _lastRunDateStr;
    int _daysVisited = 0;
    engine::UtcTime _lastRunDate{};
    bool _wasEnabled = false;
};

}  // namespace KelvoGames::Analytics
