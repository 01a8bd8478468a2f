#pragma once
// Stand-in for the publisher's SDK. It has the API the game calls: a ready listener,
// initialisation (ready is reported on the next frame), and the three level notifications, which
// are logged and handed to any installed level sink (the analytics log).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

struct VossaInitParams {
    std::string appKey;
};

class VossaSdk final : public EngineSystem {
public:
    // The API object.
    static VossaSdk& Api();

    void AddReadyListener(std::function<void()> listener);
    // Starts the SDK; listeners hear of readiness at the end of the next frame.
    void Initialize(const VossaInitParams* params = nullptr);
    bool IsReady() const { return _ready; }
    bool IsInitializing() const { return _initFrame >= 0 && !_ready; }

    void LevelStarted(int levelNumber);
    void LevelFailed(int levelNumber);
    void LevelCompleted(int levelNumber);

    // Receives ("level_started" | "level_failed" | "level_completed", level number).
    using LevelSink = std::function<void(const std::string& event, int levelNumber)>;
    void SetLevelSink(LevelSink sink) { _levelSink = std::move(sink); }

    void OnEndOfFrame() override;
    void OnReset() override;

private:
    VossaSdk();
    void Notify(const char* event, int levelNumber);

    std::vector<std::function<void()>> _readyListeners;
    LevelSink _levelSink;
    std::string _line;  // the log line of a level event, kept for its storage
    int _initFrame = -1;
    bool _ready = false;
};

}  // namespace engine
