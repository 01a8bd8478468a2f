/*
 * Calls the debug advert and purchase managers directly and checks the events and log lines they
 * produce in place of a real advert or shop. An advert raises its shown event at once and its
 * closed event about a second later, so the tests step frames to reach the closing. The fixture
 * turns the advert events into text stamped with the frame number, which lets one comparison cover
 * order, timing and placement together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/analytics/DebugAdsManager.h"
#include "framework/analytics/DebugIAPManager.h"
#include "tests/support/HeadlessFixture.h"

using namespace KelvoGames;

namespace {

class DebugManagersTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        LoadScene("ads", [this](engine::Scene&) {
            auto& go = engine::GameObject::Create("Ads");
            ads = &go.AddComponent<DebugAdsManager>();
            ads->_FS_Placement = "fs-place";
            ads->_RV_Placement = "rv-place";
            iap = &engine::GameObject::Create("IAP").AddComponent<DebugIAPManager>();
        });
        ads->InterstitialShownEvent() +=
            [this](const AdInfo& i) { Note("fs shown " + i.placement + " " + i.currencyCode); };
        ads->InterstitialClosedEvent() += [this](const AdInfo& i) { Note("fs closed " + i.placement); };
        ads->RewardedVideoShownEvent() += [this](const AdInfo& i) { Note("rv shown " + i.placement); };
        ads->RewardedVideoClosedEvent() += [this](const AdInfo& i, bool rewarded) {
            Note("rv closed " + i.placement + (rewarded ? " rewarded" : " unrewarded"));
        };
    }
    void Note(std::string what) {
        // The frame number comes first, so "4: fs closed fs-place" also pins the frame in which
        // the event was raised.
        events.push_back(std::to_string(engine::Time::frameCount()) + ": " + what);
    }

    DebugAdsManager* ads = nullptr;
    DebugIAPManager* iap = nullptr;
    std::vector<std::string> events;
};

TEST_F(DebugManagersTest, RewardedVideoClosesOneRealSecondLaterWithItsRewardFlag) {
    Step();
    ads->ShowDebugRV_WithoutReward();
    EXPECT_EQ(events, (std::vector<std::string>{"1: rv shown rv-place"}));
    engine::Time::SetTimeScale(0);  // real time: the game's time scale does not hold the closing back
    // At 60 frames a second, 59 frames fall just short of the one-second delay and the 3 that
    // follow pass it.
    Step(59);
    EXPECT_EQ(events.size(), 1u);
    Step(3);
    ASSERT_EQ(events.size(), 2u);
    // Searches for the text after the frame number, so the exact closing frame is left open here.
    EXPECT_NE(events[1].find(": rv closed rv-place unrewarded"), std::string::npos);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "Debug RV Closed, isRewarded: False"));
}

TEST_F(DebugManagersTest, OverlappingAdvertsEachCloseOnTheirOwnDelay) {
    ads->ShowDebugFS();
    // Frames of 0.25 s make the delay four frames long: the interstitial shown in frame 0 closes
    // in frame 4, and the rewarded video shown in frame 2 closes in frame 6. A delay shared by
    // both would move one of the closings.
    Step(2, 0.25);
    ads->ShowDebugRV_WithReward();
    Step(6, 0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"0: fs shown fs-place Debug", "2: rv shown rv-place",
                                                "4: fs closed fs-place", "6: rv closed rv-place rewarded"}));
}

TEST_F(DebugManagersTest, UnavailableAdvertsOnlyWarn) {
    ads->_isFSReady = false;
    ads->_isRVAvailable = false;
    ads->ShowDebugFS();
    ads->ShowDebugRV_WithReward();
    // Two seconds, long enough for a closing to show up if one had been scheduled.
    Step(120);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "FS is not available"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "RV is not available"));
    EXPECT_FALSE(ads->IsInterstitialAdReady());
}

TEST_F(DebugManagersTest, AdvertDestroyedBeforeItClosesRaisesNothingMore) {
    ads->ShowDebugFS();
    // Destroyed while the closing is still pending; the two seconds that follow go past the moment
    // it was due.
    engine::Destroy(ads->gameObject());
    Step(120);
    EXPECT_EQ(events, (std::vector<std::string>{"0: fs shown fs-place Debug"}));
}

TEST_F(DebugManagersTest, SimulatedPurchasesReportTheTestProduct) {
    std::vector<IAPPurchasingInfo> seen;
    iap->IAPPurchasingProcessedEvent() += [&](const IAPPurchasingInfo& info) { seen.push_back(info); };
    iap->TestIAPPurchasingProcessedSuccess();
    iap->TestIAPPurchasingProcessedFail();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].isPurchased);
    EXPECT_EQ(seen[0].failReason, "");
    EXPECT_FLOAT_EQ(seen[0].price, 2.99f);
    EXPECT_EQ(seen[0].placement, "TestPlacement");
    EXPECT_EQ(seen[0].currencyCode, "USD");
    EXPECT_FALSE(seen[1].isPurchased);
    EXPECT_EQ(seen[1].failReason, "UserCancelled");
    // Success and failure describe the same product, so a listener can tell them apart by
    // isPurchased and failReason but not by id.
    EXPECT_EQ(seen[1].id, seen[0].id);
}

}  // namespace
