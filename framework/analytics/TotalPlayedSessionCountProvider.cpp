#include "framework/analytics/TotalPlayedSessionCountProvider.h"

#include "framework/utilities/NumberUtils.h"

namespace KelvoGames::Analytics {

void TotalPlayedSessionCountProvider::OnEnable() {
    if (_wasEnabled) return;
    _wasEnabled = true;
    const int stored = _playedSessionsCount;
    _playedSessionsCount = NumberUtils::AddSaturated(stored, 1);
    _isFirstRun = stored == 0;
    // Saved before the event: a listener that throws must not leave this launch uncounted, or the
    // next launch would be a first run again.
    Save(true);
    if (_isFirstRun) DispatchFirstRunEvent();
}

}  // namespace KelvoGames::Analytics
