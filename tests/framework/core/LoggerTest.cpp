/*
 * Checks the channel logger: which messages pass its channel mask, how they are tagged and
 * coloured, and what reaches both the engine log and the subscribers. Init builds the mask and the
 * colour table from a configuration, while the channel methods change the mask directly. The
 * logger is static, so the fixture clears it before and after each test and listens through its
 * event. The last tests cover the colour texts, the channel names and the editing of a
 * configuration.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using namespace KelvoGames;

namespace {

LogChannelInfo Entry(Channel channel, bool enabled, Color color = Color::white()) {
    return {ToString(channel), enabled, channel, color};
}

std::shared_ptr<LogChannelsConfiguration> Configuration(std::vector<LogChannelInfo> infos) {
    auto configuration = std::make_shared<LogChannelsConfiguration>();
    configuration->ChannelInfos() = std::move(infos);
    return configuration;
}

class LoggerTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Logger::Clear();
        // The handler captures the fixture, so it must be unsubscribed before the fixture is gone;
        // the id is kept for that.
        _subscription = Logger::OnLog().Subscribe(
            [this](Channel c, Priority p, const std::string& text) { heard.emplace_back(c, p, text); });
    }
    void TearDown() override {
        Logger::OnLog().Unsubscribe(_subscription);
        Logger::Clear();
        HeadlessFixture::TearDown();
    }
    std::vector<std::tuple<Channel, Priority, std::string>> heard;

private:
    SubscriptionId _subscription = 0;
};

TEST_F(LoggerTest, InitEnablesTheConfiguredChannelsAndTagsMessagesWithTheirColour) {
    Logger::Init(Configuration({Entry(Channel::Player, true, Color(1, 0.5f, 0, 1)),
                                Entry(Channel::Enemy, false), Entry(Channel::UI, true)}));
    // None is on although the configuration does not list it, and Enemy stays off because its
    // entry is disabled.
    EXPECT_EQ(Logger::Instance().m_Channels, Channel::None | Channel::Player | Channel::UI);

    // A message on an inactive channel reaches neither the engine log nor the subscribers.
    Logger::Log(Channel::Enemy, "dropped");
    EXPECT_TRUE(log().Entries().empty());
    EXPECT_TRUE(heard.empty());

    Logger::Log(Channel::Player, Priority::Warning, "low health");
    // The green part .5 scales to 127.5 and is rounded to 128, which is 80 in hexadecimal.
    const std::string expected = "<b><color=#FF8000FF>[Player] </color></b> low health";
    ASSERT_EQ(log().Entries().size(), 1u);
    EXPECT_EQ(log().Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log().Entries()[0].message, expected);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::make_tuple(Channel::Player, Priority::Warning, expected));

    // A message without a priority is logged as Info, so the two calls fall under different
    // levels.
    Logger::Log(Channel::UI, Priority::Error, "x");
    Logger::Log(Channel::UI, "y");
    EXPECT_EQ(log().Count(LogLevel::Error), 1);
    EXPECT_EQ(log().Count(LogLevel::Info), 1);
}

TEST_F(LoggerTest, CombinedChannelsPassOnlyWhenEveryBitIsActive) {
    Logger::SetChannels(Channel::Player);
    EXPECT_FALSE(Logger::IsChannelActive(Channel::Player | Channel::Enemy));
    EXPECT_TRUE(Logger::IsChannelActive(Channel::Player));
    Logger::AddChannel(Channel::Enemy);
    EXPECT_TRUE(Logger::IsChannelActive(Channel::Player | Channel::Enemy));
    // Toggling flips each given bit by itself: Player was on and goes off, UI was off and comes
    // on, and Enemy is not touched.
    Logger::ToggleChannel(Channel::Player | Channel::UI);
    EXPECT_EQ(Logger::Instance().m_Channels, Channel::Enemy | Channel::UI);
    Logger::RemoveChannel(Channel::UI);
    EXPECT_EQ(Logger::Instance().m_Channels, Channel::Enemy);
    Logger::ResetChannels();
    EXPECT_EQ(Logger::Instance().m_Channels, Logger::kAllChannels);
}

TEST_F(LoggerTest, FailedAssertIsAFatalErrorWithoutMarkup) {
    Logger::Init(Configuration({Entry(Channel::Assert, true, Color::red())}));
    Logger::Assert(true, "fine");
    EXPECT_TRUE(log().Entries().empty());
    // The braces check that the caller's message is not formatted a second time. With no argument
    // for it, the {0} would otherwise throw.
    Logger::Assert(false, "x {0}");
    ASSERT_EQ(log().Entries().size(), 1u) << "no missing-colour report";
    EXPECT_EQ(log().Entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log().Entries()[0].message, "[Assert] Assert Failed: x {0}")
        << "the message is an argument, not a format";
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(std::get<1>(heard[0]), Priority::FatalError);
}

TEST_F(LoggerTest, ArgumentsFillTheMessageBeforeTheTagIsAdded) {
    Logger::Init(Configuration({Entry(Channel::Player, true)}));
    // The null is the context object; the values for the placeholders come after it.
    Logger::Log(Channel::Player, "hit {0} for {1} ({2})", nullptr, "Head", 12.5f, true);
    Logger::Log(Channel::Player, Priority::FatalError, "{1}/{0}", nullptr, 1, 2);
    Logger::Log(Channel::Player, "{braces} stay without arguments");
    ASSERT_EQ(log().Entries().size(), 3u);
    EXPECT_EQ(log().Entries()[0].message,
              "<b><color=#FFFFFFFF>[Player] </color></b> hit Head for 12.5 (True)");
    // A fatal error carries the plain tag, without bold or colour markup.
    EXPECT_EQ(log().Entries()[1].message, "[Player] 2/1");
    EXPECT_EQ(log().Entries()[2].message,
              "<b><color=#FFFFFFFF>[Player] </color></b> {braces} stay without arguments");
    // A single argument has index 0, so {1} cannot be filled, and the exception reaches the
    // caller.
    EXPECT_THROW(Logger::Log(Channel::Player, "{1}", nullptr, 0), FormatException);
}

TEST_F(LoggerTest, BeforeInitEveryMessagePassesAndReportsItsMissingColour) {
    // The pair has no colour of its own, so an error comes first and the message follows in black.
    // The names appear in the channels' own order, not in the order of the call.
    Logger::Log(Channel::Network | Channel::Audio, "ping");
    ASSERT_EQ(log().Entries().size(), 2u);
    EXPECT_EQ(log().Entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log().Entries()[0].message, "Please add colour for channel Audio, Network");
    EXPECT_EQ(log().Entries()[1].message, "<b><color=black>[Audio, Network] </color></b> ping");
}

TEST_F(LoggerTest, InitWithoutAConfigurationLeavesOnlyNoneOnAndSaysSo) {
    Logger::Init(nullptr);
    EXPECT_EQ(Logger::Instance().m_Channels, Channel::None);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "LOGGER: no channel configuration given"));
    Logger::Log(Channel::Player, "dropped");
    EXPECT_TRUE(heard.empty());
}

// Entries are taken in order. The first Player is stored with its colour, the second throws, and
// UI is never reached, so the mask and the table hold just what came before the duplicate.
TEST_F(LoggerTest, DuplicateEnabledChannelFailsAndKeepsWhatWasGathered) {
    auto configuration =
        Configuration({Entry(Channel::Player, true, Color::red()), Entry(Channel::Player, true),
                       Entry(Channel::UI, true), Entry(Channel::Enemy, false)});
    EXPECT_THROW(Logger::Init(configuration), DuplicateKeyException);
    EXPECT_EQ(Logger::Instance().m_Channels, Channel::None | Channel::Player);
    ASSERT_EQ(Logger::channelToColour().size(), 1u);
    EXPECT_EQ(Logger::channelToColour().at(Channel::Player), "#FF0000FF");

    // A disabled entry is skipped before the duplicate check. The second Init also succeeds with
    // Player left over from the failed one, so it does not treat old entries as duplicates.
    configuration->ChannelInfos()[1].enabled = false;
    Logger::Init(configuration);
    EXPECT_EQ(Logger::Instance().m_Channels, Channel::None | Channel::Player | Channel::UI);
}

TEST(LoggerColourTest, ColourTextRoundsHalvesToEvenAndClamps) {
    EXPECT_EQ(Logger::ColourText(Color(1, 0.5f, 0, 1)), "#FF8000FF");
    // 0.5, 1.5 and 2.5 after scaling: to 0, 2 and 2.
    EXPECT_EQ(Logger::ColourText(Color(0.5f / 255, 1.5f / 255, 2.5f / 255, 1)), "#000202FF");
    // Values outside 0 to 1 are clamped to FF and 00; .2 scales to 51, which is 33 in hexadecimal.
    EXPECT_EQ(Logger::ColourText(Color(2, -1, 0.2f, 0)), "#FF003300");
}

TEST(ChannelTest, TextFormNamesMembersAndFallsBackToTheNumber) {
    // None is a bit of its own, so it is named beside Input, while a value with no bits set prints
    // as 0. The full mask contains bits without a name and so prints as a number.
    const std::vector<std::pair<Channel, std::string>> cases = {
        {Channel::None, "None"},
        {Channel::AI, "AI"},
        {Channel::UI | Channel::Player, "Player, UI"},
        {Channel::Input | Channel::None, "None, Input"},
        {Logger::kAllChannels, "4294967295"},
        {Channel(0), "0"},
    };
    for (auto& [channel, text] : cases) EXPECT_EQ(ToString(channel), text);
}

TEST(LogChannelsConfigurationTest, ResetLookupEditingAndNames) {
    LogChannelsConfiguration configuration;
    EXPECT_STREQ(LogChannelsConfiguration::FileName, "LogChannelsConfiguration");
    // A new configuration has no entries until Reset fills it, so even a known channel is not
    // found.
    EXPECT_THROW(configuration.GetChannelInfo(Channel::UI), ArgumentOutOfRangeException);
    configuration.Reset();
    ASSERT_EQ(configuration.ChannelInfos().size(), 16u);
    EXPECT_EQ(configuration.ChannelInfos().front(),
              (LogChannelInfo{"None", true, Channel::None, Color::white()}));
    EXPECT_EQ(configuration.ChannelInfos().back().name, "Input");

    // The lookup result is edited as a local copy and written back with SetChannelInfo.
    LogChannelInfo ui = configuration.GetChannelInfo(Channel::UI);
    ui.color = Color(0, 0, 1, 0);
    configuration.SetChannelInfo(Channel::UI, ui);
    EXPECT_EQ(configuration.GetChannelInfo(Channel::UI).color, Color(0, 0, 1, 0));
    // Validation turns the fully transparent blue into white.
    configuration.OnValidate();
    EXPECT_EQ(configuration.GetChannelInfo(Channel::UI).color, Color::white());
    // The value 3 is not the channel of one entry, and setting it throws instead of adding an
    // entry.
    EXPECT_THROW(configuration.SetChannelInfo(Channel(3), ui), ArgumentOutOfRangeException);

    configuration.Enable(false);
    int enabled = 0, visited = 0;
    configuration.Iterate([&](const LogChannelInfo& info) {
        ++visited;
        enabled += info.enabled;
    });
    // Iterate visits disabled entries too, so all sixteen are seen although none is enabled.
    EXPECT_EQ(visited, 16);
    EXPECT_EQ(enabled, 0);

    // A valid name starts with a letter or an underscore and goes on without spaces or dashes; the
    // empty text is refused.
    for (const char* good : {"Player", "_x1", "a"})
        EXPECT_TRUE(LogChannelsConfiguration::IsValidChannelName(good));
    for (const char* bad : {"", "1st", "two words", "dash-ed"})
        EXPECT_FALSE(LogChannelsConfiguration::IsValidChannelName(bad)) << bad;
}

}  // namespace
