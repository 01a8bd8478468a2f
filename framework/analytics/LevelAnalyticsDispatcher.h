#pragma once
// LevelAnalyticsDispatcher: "Level_Start", "Level_Compete" and "Level_Fail" from the game
// manager's level events, with the common parameters, the level's duration (for the ends) and the
// one-based "CurrentLevel".

#include "engine/core/Ref.h"
#include "framework/analytics/AbstractAnalyticsDispatcher.h"
#include "framework/analytics/CommonAnalyticsParamHelper.h"
#include "framework/analytics/EventSubscriptions.h"
#include "framework/analytics/ILevelAnalyticsListener.h"

namespace KelvoGames::Analytics {

class InLevelTimeProvider;

class LevelAnalyticsDispatcher : public AbstractAnalyticsDispatcher<ILevelAnalyticsListener> {
    ENGINE_COMPONENT(LevelAnalyticsDispatcher)

    engine::Ref<CommonAnalyticsParamHelper> _commonAnalyticsParamHelper;  // scene reference

    void Awake() override;
    void OnDestroy() override { _levelSubscriptions.Clear(); }

protected:
    virtual void OnLevelStart(int levelIndex);
    virtual void OnLevelCompleted(int levelIndex);
    virtual void OnLevelFailed(int levelIndex);
    virtual void AddCurrentLevel(int levelIndex, AnalyticsParameters& parameters) const;

private:
    std::shared_ptr<AnalyticsParameters> LevelEndParameters(int levelIndex);
    engine::Ref<InLevelTimeProvider> _inLevelTimeProvider;
    // The last level end's bag, filled again for the next one unless a listener kept it.
    std::shared_ptr<AnalyticsParameters> _endParameters;
    static constexpr size_t kEndParametersRoom = 8;
    EventSubscriptions _levelSubscriptions;
};

}  // namespace KelvoGames::Analytics
