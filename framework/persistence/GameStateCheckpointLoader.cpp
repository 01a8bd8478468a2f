/*
 * Copies a prepared list of typed key and text pairs into the preference store, in list order,
 * parsing numbers on the way. The marker is written and the store flushed after the last entry, so
 * the marker stands for a complete pass.
 */
#include "framework/persistence/GameStateCheckpointLoader.h"

#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "framework/persistence/InvariantNumberFormat.h"
#include "framework/persistence/SerializationUtils.h"

namespace KelvoGames::Serialization {

void GameStateCheckpointLoader::LoadFromCheckpoint() {
    if (!_checkpointSO || !_checkpointSO->isActive) return;
    // Read before the early return below, so LoadedOnce() is right even when nothing is applied;
    // an inactive checkpoint returns earlier and leaves it false.
    _loadedOnce = engine::Prefs::GetInt(CheckpointLoadedOnceKey, 0) == 1;
    if (_loadedOnce && !_checkpointSO->alwaysLoadOnAwake) return;
    const std::vector<PlayerPrefItem>& items = _checkpointSO->playerPrefsSnapshot;
    for (size_t i = 0, count = items.size(); i < count; ++i) {
        try {
            DeserializeSinglePref(items[i]);
        } catch (const engine::EngineException& e) {
            engine::Log::Error("CHECKPOINT: entry '" + items[i].Key +
                               "' not written, checkpoint left unapplied: " + e.what());
            // Entries written before the failing one stay set, as nothing here undoes them.
            return;
        }
    }
    _loadedOnce = true;
    engine::Prefs::SetInt(CheckpointLoadedOnceKey, 1);
    engine::Prefs::Save();
}

void GameStateCheckpointLoader::DeserializeSinglePref(const PlayerPrefItem& item) {
    switch (item.Type) {
        case PlayerPrefItem::PrefType::String:
            engine::Prefs::SetString(item.Key, item.Value);
            break;
        case PlayerPrefItem::PrefType::Int:
            engine::Prefs::SetInt(item.Key, SerializationUtils::FromStringToObject<int32_t>(item.Value));
            break;
        case PlayerPrefItem::PrefType::Float: {
            // Parsed without a locale, so "1.5" means the same on every device; text that is no
            // number, or too large for a float, is turned into the exception that stops the loop.
            std::optional<float> value = InvariantNumberFormat::ParseFloat(item.Value);
            if (!value) throw engine::FormatException("Can't parse float from value: '" + item.Value + "'");
            engine::Prefs::SetFloat(item.Key, *value);
            break;
        }
    }
    engine::Log::Info(item.Key + " : " + item.Value);
}

}  // namespace KelvoGames::Serialization
