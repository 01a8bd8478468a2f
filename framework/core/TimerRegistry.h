#pragma once
// TimerRegistry: what a started KelvoTimer needs of the scene's TimerUpdater, so that a timer
// needs no updater class: to be listed while it runs, let go when it pauses or completes, and
// forgotten when it dies. The updater implements it and supplies the lookup, which finds the
// updater of the loaded scenes (none until an updater has been made).

#include <memory>

namespace KelvoGames {

class KelvoTimer;

class TimerRegistry {
public:
    virtual ~TimerRegistry() = default;

    // The scene's registry, or null.
    static TimerRegistry* Current() { return _lookup ? _lookup() : nullptr; }

    virtual void RegisterTimer(std::shared_ptr<KelvoTimer> timer) = 0;
    virtual void UnregisterTimer(const KelvoTimer& timer) = 0;
    virtual void ForgetTimer(const KelvoTimer* timer) = 0;

protected:
    static void SetLookup(TimerRegistry* (*lookup)()) { _lookup = lookup; }

private:
    static inline TimerRegistry* (*_lookup)() = nullptr;
};

}  // namespace KelvoGames
