#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <fstream>
#include <string>
#include <vector>

#include "content/autoplay/Autoplay.h"
#include "content/scenes/Scenes.h"
#include "engine/app/Application.h"
#include "engine/core/FrameLoop.h"

namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

int Count(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (auto& l : lines) n += l.find(text) != std::string::npos;
    return n;
}

// Two headless runs of the game on one data folder: the first launch reports "FirstRun", the
// next one the previous session.
TEST(AnalyticsRunTest, FirstRunThenThePreviousSessionOnTheNextRun) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("rd-analytics-run-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    content::RegisterScenes();
    engine::AppOptions options;
    options.headless = true;
    options.frames = 120;
    options.dataDir = folder;

    ASSERT_EQ(engine::Application::Run(options), 0);
    auto first = Lines(folder / "analytics.jsonl");
    EXPECT_EQ(Count(first, R"("name":"FirstRun")"), 1);
    EXPECT_EQ(Count(first, R"("name":"Session")"), 0);

    ASSERT_EQ(engine::Application::Run(options), 0);
    auto both = Lines(folder / "analytics.jsonl");
    EXPECT_EQ(Count(both, R"("name":"FirstRun")"), 1);
    ASSERT_EQ(Count(both, R"("name":"Session")"), 1);
    // 120 frames, the main scene's share of them just under two seconds.
    EXPECT_EQ(Count(both, R"("SessionDuration":1)"), 1);
    fs::remove_all(folder);
}

// A headless autoplay of three levels from the tutorial on: the log tells the story of each level
// in order, the game's event with the zero-based index and the publisher's with the level number.
TEST(AnalyticsRunTest, ThreeAutoplayedLevelsFromTheTutorialWriteTheirEventsInOrder) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("rd-analytics-autoplay-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    content::RegisterScenes();
    std::vector<std::string> results;
    content::AutoplaySettings autoplay;
    autoplay.levels = 3;
    autoplay.startLevel = 0;
    autoplay.onResult = [&](const AutoplayResult& result) { results.push_back(result.Line()); };
    content::RegisterAutoplay(autoplay);
    engine::AppOptions options;
    options.headless = true;
    options.persistentPrefs = false;
    options.frames = 60 * 600;
    options.dataDir = folder;
    ASSERT_EQ(engine::Application::Run(options), 0);
    ASSERT_EQ(results.size(), 3u);

    // What the log should hold, from the pilot's own account of each level.
    std::vector<std::string> expected;
    int level = 0;
    for (const std::string& line : results) {
        ASSERT_EQ(line.rfind("level=" + std::to_string(level) + " ", 0), 0u) << line;
        const bool won = line.find("outcome=won") != std::string::npos;
        expected.push_back("Level_Start " + std::to_string(level));
        expected.push_back("level_started " + std::to_string(level + 1));
        expected.push_back((won ? "Level_Compete " : "Level_Fail ") + std::to_string(level));
        expected.push_back((won ? "level_completed " : "level_failed ") + std::to_string(level + 1));
        if (won) ++level;
    }
    std::vector<std::string> logged;
    for (const std::string& line : Lines(folder / "analytics.jsonl")) {
        const auto record = nlohmann::json::parse(line);
        const std::string name = record.value("name", "");
        if (record.value("kind", "") == "sdk" && name.rfind("level_", 0) == 0)
            logged.push_back(name + " " + std::to_string(record.value("level", -1)));
        if (name == "Level_Start" || name == "Level_Compete" || name == "Level_Fail")
            logged.push_back(name + " " + std::to_string(record.value("levelIndex", -1)));
    }
    EXPECT_EQ(logged, expected);
    EXPECT_EQ(Count(Lines(folder / "analytics.jsonl"), R"("name":"FirstRun")"), 1);
    fs::remove_all(folder);
}

}  // namespace
