#include "framework/analytics/CommonAnalyticsParamHelper.h"

#include "framework/analytics/AnalyticsEventParamKeys.h"
#include "framework/analytics/InGameTimeProvider.h"
#include "framework/analytics/UserDataProvider.h"

namespace KelvoGames::Analytics {

void CommonAnalyticsParamHelper::Awake() {
    _userDataProvider = UserDataProvider::Instance();
    _inGameTimeProvider = InGameTimeProvider::Instance();
}

// Without the providers the values are those of a player without cohort, money or play time.
void CommonAnalyticsParamHelper::AddCohort(AnalyticsParameters& parameters) const {
    parameters.SetInt(AnalyticsEventParamKeys::CohortKey, _userDataProvider ? _userDataProvider->Cohorts() : 0);
}

void CommonAnalyticsParamHelper::AddCommonParams(AnalyticsParameters& parameters) const {
    AddCohort(parameters);
    parameters.SetInt(AnalyticsEventParamKeys::CurrentMoneyKey,
                      _userDataProvider ? _userDataProvider->CurrentMoney() : 0);
    parameters.SetInt(AnalyticsEventParamKeys::TotalInGameTimeKey,
                      _inGameTimeProvider ? _inGameTimeProvider->TotalInGameTime() : 0);
}

}  // namespace KelvoGames::Analytics
