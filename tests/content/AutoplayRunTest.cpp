// One autoplay run in-process, started the way `ragdoll-duel --headless --autoplay` starts it: its
// result line depends only on the level, the seed and the idle flag, not on what the process ran
// before, and it is the line the game itself prints.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/autoplay/Autoplay.h"
#include "engine/app/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/time/Time.h"

namespace {

namespace fs = std::filesystem;

struct Case {
    int level;
    uint32_t seed;
    bool idle;
    bool random = false;
};

// Every kind of player, on arenas with moving parts.
const std::vector<Case> kCases = {{8, 2, true}, {14, 3, false}, {9, 4, false, true}};

std::string Describe(const Case& c) {
    return "level " + std::to_string(c.level) + " seed " + std::to_string(c.seed) + (c.idle ? " idle" : "") +
           (c.random ? " random" : "");
}

class AutoplayRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("rd-autoplay-run-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
    }
    void TearDown() override {
        engine::Application::Finish();
        engine::FrameLoop::ResetAll();
        fs::remove_all(dataDir);
    }

    // Prepares the run; false if the application did not start.
    bool StartRun(const Case& c, std::vector<std::string>& lines, int levels = 1) {
        content::AutoplaySettings settings;
        settings.levels = levels;
        settings.startLevel = c.level;
        settings.seed = c.seed;
        settings.idle = c.idle;
        settings.random = c.random;
        settings.onResult = [&lines](const AutoplayResult& r) { lines.push_back(r.Line()); };
        content::LaunchOptions launch;
        launch.startLevel = c.level;
        engine::AppOptions options;
        options.headless = true;
        options.dataDir = dataDir;
        return !engine::Application::Start(content::PrepareAutoplayRun(settings, launch, options));
    }

    // The whole run: the first result line, or "" when none came.
    std::string Run(const Case& c) {
        std::vector<std::string> lines;
        if (!StartRun(c, lines)) return "";
        while (lines.empty() && engine::Application::Step()) {
        }
        engine::Application::Finish();
        return lines.empty() ? "" : lines.front();
    }

    // What other work in the same process leaves behind: a run stopped mid-level with the game's
    // slow motion on, draws from the global generator, stored preferences, and a frame loop
    // stepped by hand that leaves part of a fixed step over.
    void Disturb() {
        std::vector<std::string> lines;
        ASSERT_TRUE(StartRun({3, 11, false}, lines, 3));
        for (int i = 0; i < 400; ++i) engine::Application::Step();
        engine::Random::InitState(12345);
        for (int i = 0; i < 17; ++i) engine::Random::Range(0, 100);
        engine::Prefs::SetInt("CurrentLevel", 9);
        engine::Application::Finish();
        engine::Prefs::SetInt("CurrentLevel", 5);
        engine::Random::value();
        engine::SceneManager::RegisterScene("AutoplayRunTestEmpty", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("AutoplayRunTestEmpty");
        engine::Time::SetTimeScale(0.5f);
        engine::FrameLoop::Step(1.0 / 60);
        engine::FrameLoop::Step(1.0 / 60);
    }

    fs::path dataDir;
};

TEST_F(AutoplayRunTest, TheSameRunGivesTheSameLineWhateverRanBefore) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(Describe(c));
        const std::string first = Run(c);
        ASSERT_EQ(first.rfind("level=" + std::to_string(c.level) + " ", 0), 0u) << first;
        Disturb();
        EXPECT_EQ(Run(c), first);
    }
}

// The random player's choices come from its seed alone: the same seed plays the same level the
// same way, another seed another way, and neither plays it like the aiming player.
TEST_F(AutoplayRunTest, TheRandomPlayerRepeatsItselfForASeedAndNotForAnother) {
    const std::string first = Run({5, 1, false, true});
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(Run({5, 1, false, true}), first);
    EXPECT_NE(Run({5, 2, false, true}), first);
    EXPECT_NE(Run({5, 1, false, false}), first) << "the aiming player on the same seed";
}

// Drawing every frame, with the shakes of strong strikes and the held pictures of head strikes,
// changes nothing of what happens: the lines are those of the undrawn run.
TEST_F(AutoplayRunTest, DrawnRunsWithShakesAndHitPausesPlayAsUndrawnOnes) {
    constexpr int kLevels = 4;
    const Case c{3, 5, false};
    int held = 0;
    float shaken = 0;
    auto run = [&](bool drawn) {
        std::vector<std::string> lines;
        EXPECT_TRUE(StartRun(c, lines, kLevels));
        if (drawn) engine::RenderSystem::Get().SetBackend(engine::SdlBackend::CreateOffscreen(540, 960));
        const int heldBefore = engine::RenderSystem::Get().heldFrameCount();
        std::optional<engine::Vector3> last;
        while (int(lines.size()) < kLevels && engine::Application::Step()) {
            const engine::Camera* camera = engine::Camera::main();
            if (!camera || !drawn) continue;
            // The arena camera stands still while a level plays: a move in the plane is the shake.
            const engine::Vector3 p = camera->transform().position();
            if (last && p.z == last->z) shaken = std::max(shaken, (p - *last).magnitude());
            last = p;
        }
        if (drawn) held = engine::RenderSystem::Get().heldFrameCount() - heldBefore;
        engine::Application::Finish();
        return lines;
    };
    const std::vector<std::string> undrawn = run(false);
    ASSERT_EQ(int(undrawn.size()), kLevels);
    EXPECT_EQ(run(true), undrawn);
    EXPECT_GT(held, 0) << "no head strike held the picture in this run";
    EXPECT_GT(shaken, 0.01f) << "no strike shook the view in this run";
}

// The game program built next to this test program, or empty.
fs::path GameProgram() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const fs::path game = self.parent_path().parent_path() / "ragdoll-duel";
    return fs::exists(game) ? game : fs::path();
}

std::string GameLine(const fs::path& game, const Case& c) {
    std::string command = "'" + game.string() + "' --headless --autoplay 1 --level " + std::to_string(c.level) +
                          " --seed " + std::to_string(c.seed) + (c.idle ? " --idle" : "") +
                          (c.random ? " --random" : "") + " 2>/dev/null";
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return "";
    std::string line;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out)) {
        std::string text(buffer);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        if (line.empty() && text.rfind("level=", 0) == 0) line = text;
    }
    ::pclose(out);
    return line;
}

TEST_F(AutoplayRunTest, TheLineInProcessIsTheOneTheGamePrints) {
    const fs::path game = GameProgram();
    if (game.empty()) GTEST_SKIP() << "the game program is not built next to the tests";
    for (const Case& c : kCases) {
        SCOPED_TRACE(Describe(c));
        const std::string expected = GameLine(game, c);
        ASSERT_FALSE(expected.empty()) << "no result line from " << game;
        Disturb();
        EXPECT_EQ(Run(c), expected);
    }
}

// A scripted run from the command line leaves the player's data folder as it was: its analytics
// records go to a scratch folder of the run's own (measurements run the game thousands of times).
TEST_F(AutoplayRunTest, TheGamesAutoplayLeavesThePlayersDataFolderAlone) {
    const fs::path game = GameProgram();
    if (game.empty()) GTEST_SKIP() << "the game program is not built next to the tests";
    const fs::path player = fs::temp_directory_path() / ("autoplay-player-" + std::to_string(::getpid()));
    fs::remove_all(player);
    fs::create_directories(player);
    const std::string command = "RAGDOLL_DUEL_DATA_DIR='" + player.string() + "' '" + game.string() +
                                "' --headless --autoplay 1 --level 1 >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(fs::is_empty(player)) << "the run wrote into the player's folder " << player;
    fs::remove_all(player);
}

}  // namespace
