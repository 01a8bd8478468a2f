/*
 * Plays debug adverts and purchases through the analytics objects and checks each place where they
 * leave a trace: the running totals, the captured events, the session data and the text in the
 * preference store. Launch has to come first, since it fills the `rig` the tests work through. An
 * advert's showing is counted at once, while its closing is only looked for after Step(61).
 */
#include <gtest/gtest.h>

#include "framework/analytics/AdUsageAnalyticsProvider.h"
#include "framework/analytics/DebugAdsManager.h"
#include "framework/analytics/DebugIAPManager.h"
#include "framework/analytics/EventDistributionProvider.h"
#include "framework/analytics/IAPUsageAnalyticsProvider.h"
#include "framework/analytics/SessionDataProvider.h"
#include "tests/framework/analytics/AnalyticsTestRig.h"

using namespace analytics_test;

namespace {

class AdvertAndPurchaseChainTest : public AnalyticsRigTest {};

TEST_F(AdvertAndPurchaseChainTest, RewardedVideoWithoutRewardCountsAnImpressionOnly) {
    Launch();
    Step();
    rig.ads->ShowDebugRV_WithoutReward();
    // Counted as soon as the video is shown, with no step in between.
    EXPECT_EQ(rig.adUsage->TotalRVImpression(), 1);
    Step(61);
    EXPECT_EQ(rig.adUsage->TotalRVCompleted(), 0);
    EXPECT_EQ(g_capture.Count("RVShown"), 1);
    EXPECT_EQ(g_capture.Count("RVCompleted"), 0);
    // Held by reference and read again after the second video, where it must show the new count.
    const auto& session = rig.sessionData->CurrentSessionData();
    EXPECT_EQ(session.GetInt("RvImpressionCount"), 1);
    EXPECT_FALSE(session.GetInt("RvCompletedCount"));
    // The closing still counts as a moment, rewarded or not.
    EXPECT_EQ(rig.distribution->CurrentDistribution().GetByLastIndex(0), "Rv");

    rig.ads->ShowDebugRV_WithReward();
    Step(61);
    // Two videos were shown by now, but only the rewarded one counts as completed.
    EXPECT_EQ(rig.adUsage->TotalRVCompleted(), 1);
    const CapturedEvent* completed = g_capture.Last("RVCompleted");
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->parameters.GetString("Placement"), "DebugRV");
    EXPECT_EQ(completed->parameters.GetString("Currency"), "Debug");
    EXPECT_EQ(completed->parameters.GetFloat("Revenue"), 0.0f);
    EXPECT_EQ(completed->parameters.GetInt("Cohort"), 0);
    EXPECT_EQ(session.GetInt("RvCompletedCount"), 1);
}

TEST_F(AdvertAndPurchaseChainTest, AdvertCountersPersistAcrossRuns) {
    Launch();
    Step();
    rig.ads->ShowDebugFS();
    rig.ads->ShowDebugFS();
    rig.ads->ShowDebugRV_WithReward();
    Step(61);
    // All three adverts are shown before any step, so their Shown events come before the first
    // closing. Read before NextRun, which clears the capture.
    EXPECT_EQ(g_capture.Names(), (std::vector<std::string>{"FirstRun", "FSShown", "FSShown", "RVShown",
                                                           "FSClosed", "FSClosed", "RVCompleted", "EED"}));
    // Each counter is stored as name!value and ended by a semicolon. The test compares the whole
    // text, so renaming or reordering a counter breaks it.
    EXPECT_EQ(engine::Prefs::GetString("Analytics.AdUsage"),
              "_totalFSImpression!2;_totalRVImpression!1;_totalRVCompleted!1;");
    NextRun();
    Step();
    // NextRun has rebuilt the rig, so these totals belong to new objects and can only come from
    // the store.
    EXPECT_EQ(rig.adUsage->TotalFSImpression(), 2);
    EXPECT_EQ(rig.adUsage->TotalRVCompleted(), 1);
    // No interstitial was shown in this run; the 2 are those of the run before.
    EXPECT_EQ(g_capture.Last("Session")->parameters.GetInt("InterstitialCount"), 2);
}

TEST_F(AdvertAndPurchaseChainTest, FailedPurchaseIsReportedButNotCounted) {
    Launch();
    Step();
    rig.iap->TestIAPPurchasingProcessedFail();
    const CapturedEvent* iap = g_capture.Last("IAP");
    ASSERT_NE(iap, nullptr);
    EXPECT_FALSE(iap->parameters.GetBool("IsPurchased"));
    EXPECT_EQ(iap->parameters.GetString("FailReason"), "UserCancelled");
    // The failed purchase comes first, so that an untouched total and an empty currency can be
    // seen before the successes change them.
    EXPECT_EQ(rig.iapUsage->TotalIAPSpent(), 0.0f);
    EXPECT_EQ(rig.iapUsage->CurrencyCode(), "");

    rig.iap->TestIAPPurchasingProcessedSuccess();
    rig.iap->TestIAPPurchasingProcessedSuccess();
    // Two purchases at 2.99 each.
    EXPECT_FLOAT_EQ(rig.iapUsage->TotalIAPSpent(), 5.98f);
    EXPECT_EQ(rig.iapUsage->CurrencyCode(), "USD");
    // Looked up again, because events added since may have moved the vector that the old pointer
    // led into.
    iap = g_capture.Last("IAP");
    std::vector<std::string> keys;
    auto merged = iap->parameters;
    merged.IterateOverObjects([&](const std::string& k, const auto&) { keys.push_back(k); });
    // The merged order follows the types: the int, the float, the bool, then the strings.
    EXPECT_EQ(keys, (std::vector<std::string>{"Cohort", "Price", "IsPurchased", "Name", "Currency",
                                              "FailReason", "Placement"}));
    EXPECT_EQ(iap->parameters.GetString("Placement"), "TestPlacement");
    EXPECT_FLOAT_EQ(iap->parameters.GetFloat("Price"), 2.99f);
    EXPECT_EQ(engine::Prefs::GetString("Analytics.IAPUsage"), "_totalIAPSpent!5.9800000;");
}

}  // namespace
