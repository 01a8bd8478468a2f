/*
 * Both ways in, the member methods and the static overloads that take a helper reference, end in
 * WriteCohort and WriteCommon. These accept null providers and write 0 in their place, so the same
 * keys are set whether or not the providers exist. Awake fetches the providers that the member
 * methods pass on.
 */
#include "framework/analytics/CommonAnalyticsParamHelper.h"

#include "framework/analytics/AnalyticsEventParamKeys.h"
#include "framework/analytics/InGameTimeProvider.h"
#include "framework/analytics/UserDataProvider.h"

namespace KelvoGames::Analytics {

// The providers are looked up once here; AddCohort and AddCommonParams use the kept references and
// do not search again.
void CommonAnalyticsParamHelper::Awake() {
    _userDataProvider = UserDataProvider::Instance();
    _inGameTimeProvider = InGameTimeProvider::Instance();
}

namespace {
void WriteCohort(const UserDataProvider* user, AnalyticsParameters& parameters) {
    parameters.SetInt(AnalyticsEventParamKeys::CohortKey, user ? user->Cohorts() : 0);
}
// Each provider is tested on its own: without the time provider, only the play time becomes 0, and
// cohort and money keep their real values.
void WriteCommon(const UserDataProvider* user, const InGameTimeProvider* time,
                 AnalyticsParameters& parameters) {
    WriteCohort(user, parameters);
    parameters.SetInt(AnalyticsEventParamKeys::CurrentMoneyKey, user ? user->CurrentMoney() : 0);
    parameters.SetInt(AnalyticsEventParamKeys::TotalInGameTimeKey, time ? time->TotalInGameTime() : 0);
}
}  // namespace

// Without the providers the values are those of a player without cohort, money or play time.
void CommonAnalyticsParamHelper::AddCohort(AnalyticsParameters& parameters) const {
    WriteCohort(_userDataProvider.Get(), parameters);
}

void CommonAnalyticsParamHelper::AddCommonParams(AnalyticsParameters& parameters) const {
    WriteCommon(_userDataProvider.Get(), _inGameTimeProvider.Get(), parameters);
}

// A set helper is called through its virtual method, so an override in a derived class still
// applies; an unset one goes straight to the zero values.
void CommonAnalyticsParamHelper::AddCohort(const engine::Ref<CommonAnalyticsParamHelper>& helper,
                                           AnalyticsParameters& parameters) {
    if (helper)
        helper->AddCohort(parameters);
    else
        WriteCohort(nullptr, parameters);
}

void CommonAnalyticsParamHelper::AddCommonParams(const engine::Ref<CommonAnalyticsParamHelper>& helper,
                                                 AnalyticsParameters& parameters) {
    if (helper)
        helper->AddCommonParams(parameters);
    else
        WriteCommon(nullptr, nullptr, parameters);
}

}  // namespace KelvoGames::Analytics
