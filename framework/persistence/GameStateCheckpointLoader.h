#pragma once
// GameStateCheckpointLoader: writes its checkpoint's entries into the preference store at its
// creation, before other components read the store (it wakes first), then sets the marker
// "KGCheckpointLoadedOnce". An Int or Float value that does not parse stops the writing there:
// the error is logged and the marker stays unset, so the next start tries again.

#include <memory>

#include "engine/core/Behaviour.h"
#include "framework/persistence/GameStateCheckpoint.h"

namespace KelvoGames::Serialization {

class GameStateCheckpointLoader : public engine::Behaviour {
    ENGINE_COMPONENT(GameStateCheckpointLoader)

    static constexpr const char* CheckpointLoadedOnceKey = "KGCheckpointLoadedOnce";

    // Set with the scene; a loader without a checkpoint does nothing.
    std::shared_ptr<const GameStateCheckpoint> _checkpointSO;

    // Whether the checkpoint has been applied on this device (read at creation).
    bool LoadedOnce() const { return _loadedOnce; }

    int ExecutionOrder() const override { return -9000; }
    void Awake() override { LoadFromCheckpoint(); }

    void LoadFromCheckpoint();

private:
    static void DeserializeSinglePref(const PlayerPrefItem& item);
    bool _loadedOnce = false;
};

}  // namespace KelvoGames::Serialization
