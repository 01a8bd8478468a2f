/*
 * Drives the rating manager through a headless scene: a hand-raised level event or a direct
 * RateAndReview call goes in, and the outcome is read from the review service's launch counter and
 * from the URLs the opener was asked to open. The service and the opener are reached through
 * static calls and so outlive a single test, which is why the fixture sets them up and restores
 * them. Build has to run before a test touches the components, and service availability set before
 * Build decides how the preparation at start-up ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/packages/InAppReview.h"
#include "engine/packages/UrlOpener.h"
#include "framework/analytics/AppRatingManager.h"
#include "tests/framework/analytics/FakeLevelSource.h"
#include "tests/support/HeadlessFixture.h"

using KelvoGames::AppRating::AppRatingManager;

namespace {

class AppRatingManagerTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        engine::ReviewManager::SetServiceAvailable(true);
        engine::ReviewManager::ResetCounters();
        // Records the page and reports success, so no browser is involved and a test can compare
        // the exact pages in order.
        engine::UrlOpener::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The opener's lambda holds a pointer to this fixture, so it must be gone before the
        // fixture is.
        engine::UrlOpener::ResetOpener();
        engine::ReviewManager::SetServiceAvailable(true);
        HeadlessFixture::TearDown();
    }
    void Build(bool rateUsEnabled = true) {
        LoadScene("rating", [&](engine::Scene&) {
            levels = &engine::GameObject::Create("Levels").AddComponent<analytics_test::FakeLevelSource>();
            rating = &engine::GameObject::Create("Rating").AddComponent<AppRatingManager>();
            // Set while the scene is being built, before the first frame step, so the component's
            // first frames already see the value.
            rating->_rateUsEnabled = rateUsEnabled;
        });
        Step(3);  // the preparation at start-up completes
    }

    analytics_test::FakeLevelSource* levels = nullptr;
    AppRatingManager* rating = nullptr;
    std::vector<std::string> opened;
};

TEST_F(AppRatingManagerTest, OnlyTheConfiguredLevelsLaunchOneReview) {
    Build();
    EXPECT_TRUE(rating->HasPreparedReview());
    // Levels 4 and 2 lie on either side of the configured 3 and must leave the counter at 0.
    levels->levelUp.Raise(4);
    levels->levelUp.Raise(2);
    Step(5);
    EXPECT_EQ(engine::ReviewManager::LaunchedCount(), 0);
    levels->levelUp.Raise(3);
    Step(5);
    EXPECT_EQ(engine::ReviewManager::LaunchedCount(), 1);
    EXPECT_TRUE(opened.empty());
}

TEST_F(AppRatingManagerTest, DisabledRatingIgnoresLevelsButNotAnExplicitRequest) {
    Build(false);
    levels->levelUp.Raise(3);
    levels->levelUp.Raise(20);
    Step(5);
    EXPECT_EQ(engine::ReviewManager::LaunchedCount(), 0);
    rating->RateAndReview();
    Step(5);
    EXPECT_EQ(engine::ReviewManager::LaunchedCount(), 1);
}

TEST_F(AppRatingManagerTest, EachLaunchConsumesItsReviewInfoAndTheNextPreparesAgain) {
    Build();
    // Uses the info prepared at start-up. After the launch nothing is prepared until the next
    // request, which then prepares and launches in one go.
    rating->RateAndReview();
    Step(3);
    EXPECT_FALSE(rating->HasPreparedReview());
    EXPECT_EQ(engine::ReviewManager::LaunchedCount(), 1);
    rating->RateAndReview();
    EXPECT_FALSE(rating->HasPreparedReview());  // preparing again
    Step(4);
    EXPECT_EQ(engine::ReviewManager::LaunchedCount(), 2);
}

TEST_F(AppRatingManagerTest, FailedLaunchOrPreparationOpensTheStorePageOncePerLaunch) {
    const std::string page = "https://play.google.com/store/apps/details?id=com.kelvogames.ragdollduel";
    Build();
    ASSERT_TRUE(rating->HasPreparedReview());
    engine::ReviewManager::SetServiceAvailable(false);
    rating->RateAndReview();  // prepared, but the launch fails
    Step(5);
    EXPECT_EQ(opened, (std::vector<std::string>{page}));
    rating->RateAndReview();  // the preparation fails, and so does the launch without review info
    Step(5);
    EXPECT_EQ(opened, (std::vector<std::string>{page, page}));
    EXPECT_EQ(engine::ReviewManager::LaunchedCount(), 0);
}

TEST_F(AppRatingManagerTest, FailedPreparationAtStartUpIsSilent) {
    engine::ReviewManager::SetServiceAvailable(false);
    Build();
    EXPECT_TRUE(opened.empty());
    // The level request, unlike the preparation at start-up, does fall back to the store page.
    levels->levelUp.Raise(3);
    Step(5);
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
