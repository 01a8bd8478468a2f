/*
 * Feeds pause, focus and quit signals to the session provider and compares the exact order of the
 * start, resume and end events it raises. The fixture subscribes while the scene is being built,
 * before the first step, so the very first start is caught as well. Time away is simulated by
 * advancing the fixture's clock between the two pause signals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/analytics/ApplicationSessionEventProvider.h"
#include "tests/support/HeadlessFixture.h"

using KelvoGames::ApplicationSessionEventProvider;

namespace {

class ApplicationSessionEventProviderTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        LoadScene("session", [this](engine::Scene&) {
            sessions = &engine::GameObject::Create("Session").AddComponent<ApplicationSessionEventProvider>();
            sessions->SessionStartEvent +=
                [this](bool paused) { seen.push_back(paused ? "resume" : "start"); };
            sessions->SessionEndEvent += [this]() { seen.push_back("end"); };
        });
        Step();
    }
    // The game in the background for `seconds` of real time.
    void Background(double seconds, bool alsoFocus = false) {
        engine::World::Get().SendApplicationPause(true);
        if (alsoFocus) engine::World::Get().SendApplicationFocus(false);
        clock().Advance(seconds);
        engine::World::Get().SendApplicationPause(false);
        if (alsoFocus) engine::World::Get().SendApplicationFocus(true);
    }

    ApplicationSessionEventProvider* sessions = nullptr;
    std::vector<std::string> seen;
};

TEST_F(ApplicationSessionEventProviderTest, FirstEnableStartsANewSession) {
    EXPECT_EQ(seen, std::vector<std::string>{"start"});
    EXPECT_TRUE(sessions->IsInSession());
}

TEST_F(ApplicationSessionEventProviderTest, ShortPauseResumesAndLongPauseStartsANewSession) {
    // Absences of 60 s and 179.9 s each give "end", "resume"; 180 s and 200 s each give "end",
    // "start". The last one also loses focus, which must not add a second "end".
    Background(60);
    Background(179.9);
    Background(180);  // exactly the threshold is a new session
    Background(200, /*alsoFocus=*/true);
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "end", "resume", "end", "resume", "end", "start",
                                              "end", "start"}));
}

TEST_F(ApplicationSessionEventProviderTest, QuitEndsTheSessionOnce) {
    // Focus loss and quit both arrive, yet a single "end" may come out.
    engine::World::Get().SendApplicationFocus(false);
    engine::World::Get().SendApplicationQuit();
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "end"}));
    EXPECT_TRUE(ApplicationSessionEventProvider::IsQuitting());
}

}  // namespace
