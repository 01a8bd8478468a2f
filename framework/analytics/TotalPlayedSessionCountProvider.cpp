#include "framework/analytics/TotalPlayedSessionCountProvider.h"

namespace KelvoGames::Analytics {

void TotalPlayedSessionCountProvider::OnEnable() {
    if (_wasEnabled) return;
    _wasEnabled = true;
    const int stored = _playedSessionsCount;
    _playedSessionsCount = stored + 1;
    if (stored == 0) {
        _isFirstRun = true;
        DispatchFirstRunEvent();
    }
    Save(true);
}

}  // namespace KelvoGames::Analytics
