#include "framework/analytics/CalendarDaysVisitedProvider.h"

#include <chrono>
#include <cstdio>

#include "engine/log/Log.h"

namespace KelvoGames::Analytics {

using namespace std::chrono;

std::string CalendarDaysVisitedProvider::FormatDate(engine::UtcTime time) {
    auto day = floor<days>(time);
    year_month_day ymd{day};
    hh_mm_ss hms{floor<seconds>(time - day)};
    char out[32];
    std::snprintf(out, sizeof out, "%02u/%02u/%04d %02d:%02d:%02d", unsigned(ymd.month()),
                  unsigned(ymd.day()), int(ymd.year()), int(hms.hours().count()), int(hms.minutes().count()),
                  int(hms.seconds().count()));
    return out;
}

std::optional<engine::UtcTime> CalendarDaysVisitedProvider::ParseDate(const std::string& text) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, consumed = 0;
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%n", &month, &day, &year, &hour, &minute, &second,
                    &consumed) != 6 ||
        size_t(consumed) != text.size())
        return std::nullopt;
    year_month_day ymd{std::chrono::year(year), std::chrono::month(unsigned(month)),
                       std::chrono::day(unsigned(day))};
    if (!ymd.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return time_point_cast<engine::UtcTime::duration>(sys_days(ymd) + hours(hour) + minutes(minute) +
                                                      seconds(second));
}

void CalendarDaysVisitedProvider::OnEnable() {
    if (_wasEnabled) return;
    _wasEnabled = true;
    if (_lastRunDateStr.empty()) UpdateDaysVisited();
    if (auto parsed = ParseDate(_lastRunDateStr)) {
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
        _lastRunDate = now;
        UpdateDaysVisited();
    }
}

bool CalendarDaysVisitedProvider::IsDateChangedFromLastRun(engine::UtcTime now) const {
    auto dayOfMonth = [](engine::UtcTime t) { return unsigned(year_month_day{floor<days>(t)}.day()); };
    auto between = now > _lastRunDate ? now - _lastRunDate : _lastRunDate - now;
    return dayOfMonth(now) != dayOfMonth(_lastRunDate) || between > hours(24);
}

void CalendarDaysVisitedProvider::UpdateDaysVisited() {
    _lastRunDateStr = FormatDate(engine::Clock::Current().UtcNow());
    ++_daysVisited;
    Save(true);
    DispatchUniqueDaysUpdatedEvent();
}

}  // namespace KelvoGames::Analytics
