#include <gtest/gtest.h>

#include "content/scenes/MainScene.h"
#include "framework/core/KelvoTimer.h"
#include "framework/core/TimerUpdater.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using MainSceneTest = testing_support::HeadlessFixture;

TEST_F(MainSceneTest, RunsFrameworkTimersThroughItsTimerUpdater) {
    LoadScene("MainScene", content::BuildMainScene);
    auto* updater = KelvoGames::TimerUpdater::Instance();
    ASSERT_NE(updater, nullptr);
    EXPECT_EQ(updater->gameObject().GetName(), "TimerUpdater");
    EXPECT_EQ(updater->transform().parent(), nullptr);
    bool called = false;
    KelvoGames::KelvoTimer::DelayedCallback(0.1f, [&] { called = true; });
    Step(10);
    EXPECT_TRUE(called);
}

}  // namespace
