/*
 * On the first enable the stored date text is parsed and compared with the clock, and a launch
 * that counts goes through UpdateDaysVisited, which rewrites the text, raises the count, saves and
 * then raises the event. _lastRunDateStr is the persisted form of the last counted visit, while
 * _lastRunDate is its parsed copy for comparisons and must be set by the callers of
 * UpdateDaysVisited. Dates are formatted and parsed here by hand, to the second.
 */
#include "framework/analytics/CalendarDaysVisitedProvider.h"

#include <chrono>
#include <cstdio>

#include "engine/log/Log.h"
#include "framework/utilities/NumberUtils.h"

namespace KelvoGames::Analytics {

using namespace std::chrono;

std::string CalendarDaysVisitedProvider::FormatDate(engine::UtcTime time) {
    // Rounding down rather than toward zero gives the right day, and a time of day that is not
    // negative, even for a moment before 1970.
    auto day = floor<days>(time);
    year_month_day ymd{day};
    hh_mm_ss hms{floor<seconds>(time - day)};
    char out[32];
    std::snprintf(out, sizeof out, "%02u/%02u/%04d %02d:%02d:%02d", unsigned(ymd.month()),
                  unsigned(ymd.day()), int(ymd.year()), int(hms.hours().count()), int(hms.minutes().count()),
                  int(hms.seconds().count()));
    return out;
}

// 1970 to 2261: any two moments in it lie less than the clock's 292 years apart, so their
// difference can't overflow.
engine::UtcTime CalendarDaysVisitedProvider::EarliestDate() {
    return engine::UtcTime(sys_days(1970y / January / 1));
}
engine::UtcTime CalendarDaysVisitedProvider::LatestDate() {
    return engine::UtcTime(sys_days(2261y / December / 31) + hours(23) + minutes(59) + seconds(59));
}

std::optional<engine::UtcTime> CalendarDaysVisitedProvider::ParseDate(const std::string& text,
                                                                      bool& outOfRange) {
    outOfRange = false;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, consumed = 0;
    // The %n stores how many characters were read without adding to the result of 6. Comparing it
    // with the length rejects trailing text: "12/18/2026 00:45:16x" converts six numbers but stops
    // at 19 of 20 characters.
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%n", &month, &day, &year, &hour, &minute, &second,
                    &consumed) != 6 ||
        size_t(consumed) != text.size())
        return std::nullopt;
    year_month_day ymd{std::chrono::year(year), std::chrono::month(unsigned(month)),
                       std::chrono::day(unsigned(day))};
    // The ok() test refuses days the month does not have, such as 02/30/2026.
    if (!ymd.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    // Compared in seconds, which hold any year; the clock's own unit does not.
    const sys_seconds moment = sys_days(ymd) + hours(hour) + minutes(minute) + seconds(second);
    const sys_seconds earliest = time_point_cast<seconds>(EarliestDate());
    const sys_seconds latest = time_point_cast<seconds>(LatestDate());
    if (moment < earliest || moment > latest) {
        outOfRange = true;
        // For example, 01/01/2300 00:00:00 comes back as 12/31/2261 23:59:59 with outOfRange set.
        return moment < earliest ? EarliestDate() : LatestDate();
    }
    return time_point_cast<engine::UtcTime::duration>(moment);
}

void CalendarDaysVisitedProvider::OnEnable() {
    if (_wasEnabled) return;
    _wasEnabled = true;
    // With no visit stored, this counts the launch and writes the current moment, so the parse
    // below has a date to read and CheckForDaysVisited compares with a visit counted an instant
    // ago.
    if (_lastRunDateStr.empty()) UpdateDaysVisited();
    bool outOfRange = false;
    if (auto parsed = ParseDate(_lastRunDateStr, outOfRange)) {
        if (outOfRange)
            engine::Log::Warning("ANALYTICS: CalendarDaysVisitedProvider's stored date '" + _lastRunDateStr +
                                     "' is outside " + FormatDate(EarliestDate()) + " to " +
                                     FormatDate(LatestDate()) + "; using " + FormatDate(*parsed),
                                 this);
        _lastRunDate = *parsed;
        CheckForDaysVisited();
        return;
    }
    // A stored date that does not read counts this launch as a new visit day and starts afresh.
    engine::Log::Warning("ANALYTICS: CalendarDaysVisitedProvider cannot read the stored date '" +
                             _lastRunDateStr + "'; counting today as a new visit day",
                         this);
    UpdateDaysVisited();
    _lastRunDate = ParseDate(_lastRunDateStr).value_or(engine::Clock::Current().UtcNow());
}

void CalendarDaysVisitedProvider::CheckForDaysVisited() {
    engine::UtcTime now = engine::Clock::Current().UtcNow();
    if (IsDateChangedFromLastRun(now)) {
        // UpdateDaysVisited refreshes only the stored text, so the parsed copy has to be moved
        // forward here.
        _lastRunDate = now;
        UpdateDaysVisited();
    }
}

bool CalendarDaysVisitedProvider::IsDateChangedFromLastRun(engine::UtcTime now) const {
    auto dayOfMonth = [](engine::UtcTime t) { return unsigned(year_month_day{floor<days>(t)}.day()); };
    // The smaller moment is subtracted from the larger, so a clock set back by more than 24 hours
    // also counts as a change.
    auto between = now > _lastRunDate ? now - _lastRunDate : _lastRunDate - now;
    // Both tests are needed. From 12/18 23:50 to 12/19 00:10 only 20 minutes pass, but the day
    // differs; from 12/18 to 01/18 the day number is equal, but 31 days lie between.
    return dayOfMonth(now) != dayOfMonth(_lastRunDate) || between > hours(24);
}

void CalendarDaysVisitedProvider::UpdateDaysVisited() {
    // Text and count both change before Save and the event, so a subscriber that reads DaysVisited
    // gets the new count.
    _lastRunDateStr = FormatDate(engine::Clock::Current().UtcNow());
    _daysVisited = NumberUtils::AddSaturated(_daysVisited, 1);
    Save(true);
    DispatchUniqueDaysUpdatedEvent();
}

}  // namespace KelvoGames::Analytics
