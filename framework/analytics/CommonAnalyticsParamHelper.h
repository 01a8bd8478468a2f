#pragma once
// CommonAnalyticsParamHelper: adds the parameters most events share ("Cohort", "CurrentMoney",
// "TotalInGameTime"), in place, to the bag it is given.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/analytics/AnalyticsParameters.h"

namespace KelvoGames::Analytics {

class UserDataProvider;
class InGameTimeProvider;

class CommonAnalyticsParamHelper : public engine::Behaviour {
    ENGINE_COMPONENT(CommonAnalyticsParamHelper)

    void Awake() override;

    virtual void AddCohort(AnalyticsParameters& parameters) const;
    virtual void AddCommonParams(AnalyticsParameters& parameters) const;

    // Through a scene reference that may be unset: the values of a player without cohort,
    // money or play time then.
    static void AddCohort(const engine::Ref<CommonAnalyticsParamHelper>& helper,
                          AnalyticsParameters& parameters);
    static void AddCommonParams(const engine::Ref<CommonAnalyticsParamHelper>& helper,
                                AnalyticsParameters& parameters);

private:
    engine::Ref<UserDataProvider> _userDataProvider;
    engine::Ref<InGameTimeProvider> _inGameTimeProvider;
};

}  // namespace KelvoGames::Analytics
