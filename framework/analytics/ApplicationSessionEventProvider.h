#pragma once
// ApplicationSessionEventProvider: turns the application's start, pause, focus and quit
// notifications into session start and end events. A start within 180 seconds of real time after
// a session ended in this run is a resumption (wasPaused true); a later one, or the first of a
// run, is a new session. A pause reported both as pause and as focus loss ends the session once.

#include <optional>

#include "engine/core/Event.h"
#include "framework/core/Singleton.h"

namespace KelvoGames {

class ApplicationSessionEventProvider : public Singleton<ApplicationSessionEventProvider> {
    ENGINE_COMPONENT(ApplicationSessionEventProvider)

    static constexpr double PauseThresholdSeconds = 180.0;

    engine::Event<bool> SessionStartEvent;  // (wasPaused)
    engine::Event<> SessionEndEvent;

    void OnEnable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    // True when a session ended in this run less than 180 s of real time ago.
    virtual bool IsPaused() const;
    virtual void OnSessionStart(bool wasPaused);
    virtual void OnSessionEnd();
    bool IsInSession() const { return _isInSession; }

protected:
    virtual void DispatchSessionStartEvent(bool wasPaused) { SessionStartEvent.Raise(wasPaused); }

private:
    // Real time of the last session end; none until a session has ended in this run.
    std::optional<double> _closeTime;
    bool _isInSession = false;
    bool _wasEnabled = false;
};

}  // namespace KelvoGames
