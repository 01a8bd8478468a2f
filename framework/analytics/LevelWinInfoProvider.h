/*
 * Keeps four running totals and stores them whenever one changes. Awake subscribes to the level
 * events, and each handler passes its own counter to Count, which raises it and saves. The same
 * four fields are declared for storage and range-checked after reading, so a further counter needs
 * an entry in both places.
 */
#pragma once
// LevelWinInfoProvider: lifetime counts of levels started, won, lost and restarted, from the game
// manager's level events.

#include "engine/core/Behaviour.h"
#include "framework/analytics/EventSubscriptions.h"
#include "framework/persistence/SerializableComponent.h"
#include "framework/utilities/NumberUtils.h"

namespace KelvoGames::Analytics {

class LevelWinInfoProvider : public engine::Behaviour, public Serialization::SerializableComponent {
    ENGINE_COMPONENT(LevelWinInfoProvider)

    virtual int LevelStartCount() const { return _levelStartCount; }
    virtual int LevelWinCount() const { return _levelWinCount; }
    virtual int LevelLoseCount() const { return _levelLoseCount; }
    virtual int LevelRestartCount() const { return _levelRestartCount; }

    void Awake() override;
    void OnDestroy() override { _levelSubscriptions.Clear(); }

protected:
    virtual void OnLevelStarted(int) { Count(_levelStartCount); }
    virtual void OnLevelWon(int) { Count(_levelWinCount); }
    virtual void OnLevelFailed(int) { Count(_levelLoseCount); }
    virtual void OnLevelRestarted(int) { Count(_levelRestartCount); }

protected:
    void DeclareFields(Serialization::FieldList& fields) override {
        fields.Add("_levelStartCount", _levelStartCount);
        fields.Add("_levelWinCount", _levelWinCount);
        fields.Add("_levelLoseCount", _levelLoseCount);
        fields.Add("_levelRestartCount", _levelRestartCount);
    }
    // Runs on the values just read. INT_MAX is already the limit of the type, so the bound that
    // matters is zero: a negative count is out of range.
    void OnStatesRead() override {
        KeepInRange(_levelStartCount, "_levelStartCount", 0, INT_MAX);
        KeepInRange(_levelWinCount, "_levelWinCount", 0, INT_MAX);
        KeepInRange(_levelLoseCount, "_levelLoseCount", 0, INT_MAX);
        KeepInRange(_levelRestartCount, "_levelRestartCount", 0, INT_MAX);
    }

private:
    void Count(int& counter) {
        // Saturated addition keeps a counter at INT_MAX there, where a plain increment would be
        // signed overflow. The save follows the change, so the record includes the level just
        // counted.
        counter = NumberUtils::AddSaturated(counter, 1);
        Save(true);
    }
    int _levelStartCount = 0;
    int _levelWinCount = 0;
    int _levelLoseCount = 0;
    int _levelRestartCount = 0;
    EventSubscriptions _levelSubscriptions;
};

}  // namespace KelvoGames::Analytics
