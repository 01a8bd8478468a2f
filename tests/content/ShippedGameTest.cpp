// The game as shipped: the command line's effects on the player's store, Esc, and the debug panel.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "content/scenes/LaunchOptions.h"
#include "content/scenes/MainScene.h"
#include "content/scenes/Scenes.h"
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "framework/analytics/DebugAdsManager.h"
#include "framework/analytics/DebugIAPManager.h"
#include "game/hud/DebugPanel.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// Reads the store between runs, when no application has it open, and closes it again. A result of
// -1 means that no level is stored, which keeps a missing key apart from a stored 0.
int StoredLevel(const std::filesystem::path& folder) {
    Prefs::Open(folder);
    const int level = Prefs::GetInt("CurrentLevel", -1);
    Prefs::Close();
    return level;
}

// Half a second of the game, headless, on a fresh data folder.
AppOptions ShortRunIn(const std::filesystem::path& folder) {
    // The folder is emptied here, when the options are made, and not at each run. Runs that share
    // one AppOptions therefore share their data, which both tests below rely on.
    std::filesystem::remove_all(folder);
    AppOptions options;
    options.headless = true;
    options.frames = 30;
    options.dataDir = folder;
    return options;
}

TEST(LaunchOptionsTest, TheStartLevelIsStoredAndAResetForgetsTheProgressBeforeTheGameReadsIt) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path folder = fs::temp_directory_path() / ("rd-launch-" + std::to_string(::getpid()));
    const AppOptions options = ShortRunIn(folder);

    content::RegisterScenes();
    content::LaunchOptions start;
    start.startLevel = 3;
    // Called before Run and without the data folder, so the level can reach this store only once
    // the application is starting. Each run keeps the same order: register the scenes, apply the
    // options, run.
    content::ApplyLaunchOptions(start);
    ASSERT_EQ(Application::Run(options), 0);
    EXPECT_EQ(StoredLevel(folder), 3);

    // A plain run keeps it.
    content::RegisterScenes();
    ASSERT_EQ(Application::Run(options), 0);
    EXPECT_EQ(StoredLevel(folder), 3);

    content::RegisterScenes();
    content::LaunchOptions reset;
    reset.resetProgress = true;
    content::ApplyLaunchOptions(reset);
    ASSERT_EQ(Application::Run(options), 0);
    EXPECT_EQ(StoredLevel(folder), -1) << "back to the tutorial";
    fs::remove_all(folder);
}

// Binary mode keeps the bytes as they are, so two logs can be compared exactly. A file that can't
// be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The search goes on one character after each match, so overlapping matches count: "aa" is found
// twice in "aaa".
int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The analytics log goes with the records it describes: after a reset the game starts a new log
// (with its own "FirstRun"), and the old one is kept under a dated name.
TEST(LaunchOptionsTest, AResetMovesTheAnalyticsLogAsideAndStartsANewOne) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("rd-reset-log-" + std::to_string(::getpid()));
    const AppOptions options = ShortRunIn(folder);
    const fs::path log = folder / "analytics.jsonl";

    content::RegisterScenes();
    ASSERT_EQ(Application::Run(options), 0);
    // Kept in memory because the second run moves this file; the copy set aside is compared with
    // it below.
    const std::string firstRun = ReadAll(log);
    ASSERT_EQ(Occurrences(firstRun, R"("name":"FirstRun")"), 1);

    content::RegisterScenes();
    content::LaunchOptions reset;
    reset.resetProgress = true;
    content::ApplyLaunchOptions(reset);
    // Must exist before the run, as the warning is logged during it.
    LogCapture captured;
    ASSERT_EQ(Application::Run(options), 0);
    content::RegisterScenes();

    // Two would mean that the new run was added to the old log, none that the game did not take
    // itself for a first run.
    EXPECT_EQ(Occurrences(ReadAll(log), R"("name":"FirstRun")"), 1);
    std::vector<fs::path> aside;
    // The prefix includes ".reset-", so the new analytics.jsonl in the same folder is not counted.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("analytics.jsonl.reset-", 0) == 0)
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::regex_match(aside[0].filename().string(),
                                 std::regex(R"(analytics\.jsonl\.reset-\d{8}T\d{6}Z)")));
    EXPECT_EQ(ReadAll(aside[0]), firstRun);
    // The warning has to give the full path, so that the player can find the old log.
    EXPECT_TRUE(captured.Contains(LogLevel::Warning, aside[0].string()));
    fs::remove_all(folder);
}

class ShippedSceneTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Comes before the scene is built, so that no level stored by an earlier test decides what
        // the scene starts with.
        Prefs::DeleteAll();
        LoadScene("MainScene", [](Scene& scene) { content::BuildMainScene(scene); });
        input = &ScriptedInput::Install();
        Step();
    }
    void TearDown() override {
        // The setting is static and outlives the scene. Clearing it gives the next test the
        // build's own default.
        DebugPanel::SetAvailable(std::nullopt);
        HeadlessFixture::TearDown();
    }
    // The key is down for one frame and up for the next, so a second Press of the same key is a
    // new press and not a held key.
    void Press(KeyCode key) {
        input->KeyDown(key);
        Step();
        input->KeyUp(key);
        Step();
    }
    ScriptedInput* input = nullptr;
};

TEST_F(ShippedSceneTest, EscapeAsksTheApplicationToQuit) {
    // Checked first because the request belongs to the application and not to the scene: one left
    // over would let the check below pass without Escape.
    EXPECT_FALSE(Application::IsQuitRequested());
    Press(KeyCode::Escape);
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(ShippedSceneTest, F2ShowsTheDebugPanelWhoseButtonsRunTheAdvertAndPurchaseSimulations) {
    // Overrides the build's default, so the test runs the same way with and without NDEBUG.
    DebugPanel::SetAvailable(true);
    auto* panel = FindObjectOfType<DebugPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown());
    Press(KeyCode::F2);
    ASSERT_TRUE(panel->IsShown());

    auto* ads = KelvoGames::DebugAdsManager::Instance();
    auto* iap = KelvoGames::DebugIAPManager::Instance();
    ASSERT_TRUE(ads && iap);
    int interstitials = 0, rewarded = 0, unrewarded = 0, bought = 0, failed = 0;
    ads->InterstitialShownEvent() += [&](const KelvoGames::AdInfo&) { ++interstitials; };
    // The conditional yields the counter itself, so the increment goes to whichever one the reward
    // flag picks.
    ads->RewardedVideoClosedEvent() += [&](const KelvoGames::AdInfo&, bool reward) { ++(reward ? rewarded : unrewarded); };
    iap->IAPPurchasingProcessedEvent() += [&](const KelvoGames::IAPPurchasingInfo& info) {
        ++(info.isPurchased ? bought : failed);
    };
    auto buttons = panel->_panel->GetComponentsInChildren<Button>();
    // One button for each operation; otherwise the counts below would not speak for the whole
    // panel.
    ASSERT_EQ(buttons.size(), DebugPanel::Operations().size());
    // The clicks are raised directly, without a pointer, and all in the same frame, so the
    // simulations overlap and must not disturb each other.
    for (Button* button : buttons) button->onClick.Raise();
    // 180 frames, three seconds of game, for the simulations to end and raise their events.
    Step(int(60 * 3));
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(unrewarded, 1);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(failed, 1);

    Press(KeyCode::F2);
    EXPECT_FALSE(panel->IsShown());
}

// SetAvailable is not called here, so the build type alone decides. The panel object exists either
// way; only whether F2 shows it differs.
TEST_F(ShippedSceneTest, WithoutTheOptionAReleaseBuildKeepsThePanelHidden) {
    auto* panel = FindObjectOfType<DebugPanel>();
    ASSERT_NE(panel, nullptr);
    Press(KeyCode::F2);
#ifdef NDEBUG
    EXPECT_FALSE(panel->IsShown());
#else
    EXPECT_TRUE(panel->IsShown()) << "development builds always offer it";
#endif
}

}  // namespace
