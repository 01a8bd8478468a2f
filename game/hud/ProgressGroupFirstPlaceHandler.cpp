/*
 * Gathers rows and markers in Awake, then in LateUpdate ranks the rows by progress and moves the
 * first-place marker when the leader changes. Rows and markers are paired by index alone, so both
 * lists must come out in the same order, one marker per row.
 */
#include "game/hud/ProgressGroupFirstPlaceHandler.h"

#include <algorithm>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

void ProgressGroupFirstPlaceHandler::Awake() {
    _progressControllers.clear();
    _progressFirstPlaceChangers.clear();
    for (LevelProgressController* row : GetComponentsInChildren<LevelProgressController>())
        _progressControllers.emplace_back(row);
    for (ProgressFirstPlaceChanger* marker : GetComponentsInChildren<ProgressFirstPlaceChanger>())
        _progressFirstPlaceChangers.emplace_back(marker);
}

void ProgressGroupFirstPlaceHandler::LateUpdate() {
    if (engine::Time::frameCount() % 5 != 0 || _progressControllers.empty()) return;
    auto value = [this](size_t i) {
        return _progressControllers[i] ? _progressControllers[i]->GetProgress() : 0.0f;
    };
    // Indices are sorted and not the rows, which keeps the pairing with the markers: progress 0.2,
    // 0.7, 0.7 gives the order 1, 2, 0, and row 1 leads.
    std::vector<size_t> order(_progressControllers.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Highest first; a tie keeps child order, so the earlier row leads.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return value(a) > value(b); });
    const size_t leader = order.front();
    // While the best progress is 0.05 or less, the marker stays where it was.
    if (!(value(leader) > kLeadThreshold) || int(leader) == _currentFirstPlaceIndex) return;
    auto marker = [this](int i) -> ProgressFirstPlaceChanger* {
        return i >= 0 && size_t(i) < _progressFirstPlaceChangers.size()
                   ? _progressFirstPlaceChangers[size_t(i)].Get()
                   : nullptr;
    };
    if (ProgressFirstPlaceChanger* old = marker(_currentFirstPlaceIndex)) old->SetFirstPlace(false);
    _currentFirstPlaceIndex = int(leader);
    if (ProgressFirstPlaceChanger* lead = marker(_currentFirstPlaceIndex)) lead->SetFirstPlace(true);
}
