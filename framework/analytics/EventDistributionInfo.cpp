/*
 * Tags sit in a vector with the oldest at the front. Reads and removals by index check the range
 * first, and ToJson and FromJson carry the window to and from its stored text.
 */
#include "framework/analytics/EventDistributionInfo.h"

#include <algorithm>

#include "framework/analytics/AnalyticsJson.h"
#include "framework/analytics/DistributionPlacements.h"

namespace KelvoGames::Analytics {

void EventDistributionInfo::RemovePlacement(const std::string& placement) {
    auto it = std::find(_placements.begin(), _placements.end(), placement);
    if (it != _placements.end()) _placements.erase(it);
}

void EventDistributionInfo::RemoveAt(int index) {
    if (index >= 0 && index < Count()) _placements.erase(_placements.begin() + index);
}

std::string EventDistributionInfo::GetPlacement(int index) const {
    return index >= 0 && index < Count() ? _placements[size_t(index)] : DistributionPlacements::None;
}

// Starting before index 0 is intended: for the tags LvlSrt, Fs and a count of 3, i runs from -1 to
// 1 and gives "None,LvlSrt,Fs". With a count of 0 the loop does not run.
std::string EventDistributionInfo::ConcatLastPlacements(int count) const {
    std::string out;
    for (int i = Count() - count; i < Count(); ++i) {
        if (!out.empty()) out += ',';
        out += GetPlacement(i);
    }
    return out;
}

std::string EventDistributionInfo::ToJson() const {
    AnalyticsJson::Json json = AnalyticsJson::Json::object();
    json["_placements"] = _placements;
    return AnalyticsJson::Dump(json);
}

bool EventDistributionInfo::FromJson(std::string_view text, EventDistributionInfo& out, std::string& error) {
    auto json = AnalyticsJson::ParseObject(text, error);
    if (!json) return false;
    auto placements = AnalyticsJson::ArrayMember(*json, "_placements", "window", error);
    if (!placements) return false;
    // Tags are gathered in a local window and moved to the caller's only after the last one has
    // passed, so a bad entry halfway through changes nothing there.
    EventDistributionInfo read;
    for (size_t i = 0; i < placements->size(); ++i) {
        if (!(*placements)[i].is_string()) {
            // The index points to the bad entry: a number in second place gives
            // "window._placements[1] is not a string".
            error = "window._placements[" + std::to_string(i) + "] is not a string";
            return false;
        }
        read._placements.push_back((*placements)[i].get<std::string>());
    }
    out = std::move(read);
    return true;
}

}  // namespace KelvoGames::Analytics
