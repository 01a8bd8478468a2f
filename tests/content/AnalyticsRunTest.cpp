#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

}  // namespace
