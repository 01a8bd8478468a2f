/*
 * Turns the game manager's level events into analytics events for the level listeners. Awake
 * subscribes three handlers; each fills a parameter bag, wraps it with MakeEvent and hands the
 * same event object to every listener through ForEachListener. A level start gets a fresh bag,
 * while completed and failed levels share one kept bag that LevelEndParameters recycles.
 */
#include "framework/analytics/LevelAnalyticsDispatcher.h"

#include "engine/log/Log.h"
#include "framework/analytics/AnalyticsEventNames.h"
#include "framework/analytics/AnalyticsEventParamKeys.h"
#include "framework/analytics/ILevelEventSource.h"
#include "framework/analytics/InLevelTimeProvider.h"

namespace KelvoGames::Analytics {

void LevelAnalyticsDispatcher::Awake() {
    AbstractAnalyticsDispatcher::Awake();
    _inLevelTimeProvider = InLevelTimeProvider::Instance();
    // The first level ends in play: its bag is made now, with room for its parameters.
    _endParameters = std::make_shared<AnalyticsParameters>();
    _endParameters->Reserve(kEndParametersRoom);
    ILevelEventSource* game = ILevelEventSource::Find();
    // Without a level source the component stays in place but idle, since none of its handlers
    // gets subscribed.
    if (!game) {
        engine::Log::Warning(
            "ANALYTICS: LevelAnalyticsDispatcher found no game manager; level events are not sent", this);
        return;
    }
    _levelSubscriptions.Add(game->LevelStartEvent(), [this](int i) { OnLevelStart(i); });
    _levelSubscriptions.Add(game->LevelFailEvent(), [this](int i) { OnLevelFailed(i); });
    _levelSubscriptions.Add(game->LevelCompletedEvent(), [this](int i) { OnLevelCompleted(i); });
}

// Index 0 is reported as level 1. Being virtual, an override changes the numbering of starts and
// of both ends alike.
void LevelAnalyticsDispatcher::AddCurrentLevel(int levelIndex, AnalyticsParameters& parameters) const {
    parameters.SetInt(AnalyticsEventParamKeys::CurrentLevelKey, levelIndex + 1);
}

void LevelAnalyticsDispatcher::OnLevelStart(int levelIndex) {
    auto parameters = std::make_shared<AnalyticsParameters>();
    CommonAnalyticsParamHelper::AddCommonParams(_commonAnalyticsParamHelper, *parameters);
    AddCurrentLevel(levelIndex, *parameters);
    auto data = MakeEvent(AnalyticsEventNames::LevelStartKey, parameters);
    ForEachListener([&](ILevelAnalyticsListener& l) { l.OnLevelStart(levelIndex, data); });
}

// The bag is reused only while this class holds the sole reference. If an event or a listener
// still shares it, use_count is above 1 and a new bag is made, so parameters already handed out
// are not rewritten under their holder.
std::shared_ptr<AnalyticsParameters> LevelAnalyticsDispatcher::LevelEndParameters(int levelIndex) {
    if (!_endParameters || _endParameters.use_count() > 1)
        _endParameters = std::make_shared<AnalyticsParameters>();
    else
        _endParameters->Clear();
    AnalyticsParameters& parameters = *_endParameters;
    CommonAnalyticsParamHelper::AddCommonParams(_commonAnalyticsParamHelper, parameters);
    // Falls back to 0 without a time provider, so the duration key is present either way.
    parameters.SetInt(AnalyticsEventParamKeys::DurationKey,
                      _inLevelTimeProvider ? _inLevelTimeProvider->CurrentLevelDuration() : 0);
    AddCurrentLevel(levelIndex, parameters);
    return _endParameters;
}

void LevelAnalyticsDispatcher::OnLevelCompleted(int levelIndex) {
    auto data = MakeEvent(AnalyticsEventNames::LevelCompleteKey, LevelEndParameters(levelIndex));
    ForEachListener([&](ILevelAnalyticsListener& l) { l.OnLevelComplete(levelIndex, data); });
}

void LevelAnalyticsDispatcher::OnLevelFailed(int levelIndex) {
    auto data = MakeEvent(AnalyticsEventNames::LevelFailedKey, LevelEndParameters(levelIndex));
    ForEachListener([&](ILevelAnalyticsListener& l) { l.OnLevelFailed(levelIndex, data); });
}

}  // namespace KelvoGames::Analytics
