/*
 * Tracks readiness by frame number and reports level events to the log and the level sink. The
 * single instance registers with the frame loop on the first Api call. Initialize only records the
 * frame; OnEndOfFrame later sets the ready flag and calls the listeners once, so they must be
 * added before then.
 */
#include "engine/packages/VossaSdk.h"

#include <charconv>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

VossaSdk& VossaSdk::Api() {
    static VossaSdk sdk;
    return sdk;
}

VossaSdk::VossaSdk() { FrameLoop::AddSystem(this); }

void VossaSdk::AddReadyListener(std::function<void()> listener) { _readyListeners.push_back(std::move(listener)); }

void VossaSdk::Initialize(const VossaInitParams*) {
    if (_initFrame >= 0) return;
    _initFrame = Time::frameCount();
    Log::Info("VOSSA: initialising");
}

void VossaSdk::OnEndOfFrame() {
    // Initialised in frame 5, it skips the end of frame 5 and becomes ready at the end of frame 6.
    if (_ready || _initFrame < 0 || Time::frameCount() <= _initFrame) return;
    _ready = true;
    Log::Info("VOSSA: ready");
    // The loop walks a copy because a listener may add another, which could reallocate the vector.
    auto listeners = _readyListeners;
    for (auto& listener : listeners)
        if (listener) listener();
}

void VossaSdk::Notify(const char* event, int levelNumber) {
    char number[16];
    const char* end = std::to_chars(number, number + sizeof number, levelNumber).ptr;
    _line.assign("VOSSA: ").append(event).append(" ").append(number, size_t(end - number));
    Log::Info(_line);
    if (_levelSink) _levelSink(event, levelNumber);
}

void VossaSdk::LevelStarted(int levelNumber) { Notify("level_started", levelNumber); }
void VossaSdk::LevelFailed(int levelNumber) { Notify("level_failed", levelNumber); }
void VossaSdk::LevelCompleted(int levelNumber) { Notify("level_completed", levelNumber); }

// The level sink survives a reset; with the frame back at -1, Initialize works again.
void VossaSdk::OnReset() {
    _readyListeners.clear();
    _initFrame = -1;
    _ready = false;
}

}  // namespace engine
