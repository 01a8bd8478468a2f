// Built twice: in framework_tests as shipped, and in kelvo_debug_tests with the KelvoDebug
// symbol, where the calls do their work.
#include <gtest/gtest.h>

#include "framework/core/KelvoDebug.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using namespace KelvoGames;

namespace {

using KelvoDebugTest = testing_support::HeadlessFixture;

// The same calls are made in both builds; only the expected log differs. With the symbol, six
// calls leave four entries, because three messages pass and the one on the Player channel brings a
// colour report with it.
TEST_F(KelvoDebugTest, LoggingCallsWorkOnlyInBuildsWithTheSymbol) {
    Logger::Clear();
    Logger::SetChannels(Channel::Player);
    GameObject* object = nullptr;
    LoadScene("s", [&](Scene&) { object = &GameObject::Create("debug"); });
    auto& debug = object->AddComponent<KelvoDebug>();
    EXPECT_EQ(debug.ExecutionOrder(), -1000);
    // Entries from building the scene must not count towards the expected four.
    log().Clear();

    KelvoDebug::Log("plain", object);
    KelvoDebug::Log("pre", "post", "middle");
    KelvoDebug::Log(Channel::Player, Priority::Warning, "warned");
    // The channel mask holds only Player, so this message is dropped.
    KelvoDebug::Log(Channel::Enemy, "masked");
    KelvoDebug::Log("pre", "post", Channel::Player, "never", nullptr);
    KelvoDebug::LogIfSelected("never", nullptr);

    if (KelvoDebug::kEnabled) {
        ASSERT_EQ(log().Entries().size(), 4u);
        EXPECT_EQ(log().Entries()[0].message, "plain");
        EXPECT_EQ(log().Entries()[1].message, "pre middle\npost");
        EXPECT_EQ(log().Entries()[2].level, LogLevel::Error) << "Player has no colour yet";
        EXPECT_EQ(log().Entries()[3].level, LogLevel::Warning);
        EXPECT_EQ(log().Entries()[3].message, "<b><color=black>[Player] </color></b> warned");
    } else {
        EXPECT_TRUE(log().Entries().empty());
    }
    // The logger's state is static and outlives the fixture, so the mask set above would otherwise
    // reach later tests.
    Logger::Clear();
}

}  // namespace
