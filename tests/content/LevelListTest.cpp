/*
 * Runs WriteLevelList on a temporary folder and checks the text report it prints. List() turns the
 * output into lines, and the tests then address them by position: a title, the levels, the
 * sequence that follows the list, and the files left out. Changing the layout of the report
 * therefore means changing the indexes here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "content/levels/LevelFile.h"
#include "content/levels/LevelList.h"

namespace {

namespace fs = std::filesystem;

std::string Level(const std::string& name) {
    return R"({"name": ")" + name + R"(", "player": {"spawn": [-5, -10]}, "enemy": {"spawn": [5, -10]},
               "pieces": [{"kind": "ground", "position": [0, -14.85], "size": [40, 2]}]})";
}

class LevelListTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folder;
        // whatever an earlier process with the same id left behind is removed first.
        folder = fs::temp_directory_path() / ("rd-level-list-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // folder is read.
    void Write(const std::string& file, const std::string& text) { std::ofstream(folder / file) << text; }
    // Also expects an empty error stream, so the test of a folder that cannot be listed calls
    // WriteLevelList itself.
    std::vector<std::string> List(int expectedStatus = 0) {
        std::ostringstream out, err;
        EXPECT_EQ(content::WriteLevelList(folder, out, err), expectedStatus);
        EXPECT_EQ(err.str(), "");
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    fs::path folder;
};

// Two good files and a bad one: the tutorial and the good files are the list, in file-name order;
// with three levels the sequence past the list alternates between levels 1 and 2 (never level 0,
// never a level twice in a row); the bad file is named with its reason.
TEST_F(LevelListTest, ListsTheLevelsTheRepeatSequenceAndTheFilesLeftOut) {
    // Written out of order, so that the listing must sort by name to pass.
    Write("b-second.json", Level("Second"));
    Write("a-first.json", Level("First"));
    Write("c-broken.json", R"({"name": "Broken", "player": {"spawn": [0, 0]}, "enemy": {"spawn": [1, 0]},
                               "pieces": []})");
    Write("notes.txt", "not a level");
    const auto lines = List();

    // Five lines of heading and levels, 20 sequence entries and two lines for the file left out.
    // This check makes the indexing below valid; the exact count is checked after the loop.
    ASSERT_GE(lines.size(), 5u + 20u + 2u);
    EXPECT_EQ(lines[0], "Levels in " + folder.string() + ":");
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(\s*0\s+\(built in\)\s+Tutorial)"))) << lines[1];
    EXPECT_TRUE(std::regex_match(lines[2], std::regex(R"(\s*1\s+a-first\.json\s+First)"))) << lines[2];
    EXPECT_TRUE(std::regex_match(lines[3], std::regex(R"(\s*2\s+b-second\.json\s+Second)"))) << lines[3];
    EXPECT_NE(lines[4].find("From index 3 on"), std::string::npos) << lines[4];

    const std::regex entry(R"(\s*\[\s*(\d+)\]\s+(\d+)\s+(\w+))");
    // No level has index -1, so the first entry cannot count as a repeat.
    int previous = -1;
    for (int k = 0; k < content::kListedRepeatEntries; ++k) {
        const std::string& line = lines[size_t(5 + k)];
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, entry)) << line;
        EXPECT_EQ(std::stoi(m[1]), k);
        const int level = std::stoi(m[2]);
        EXPECT_TRUE(level == 1 || level == 2) << line;
        EXPECT_EQ(m[3], level == 1 ? "First" : "Second");
        EXPECT_NE(level, previous) << line;
        previous = level;
    }
    // The exact count also shows that notes.txt is neither listed nor reported as left out.
    ASSERT_EQ(lines.size(), 5u + 20u + 2u);
    EXPECT_EQ(lines[25], "Left out:");
    EXPECT_EQ(lines[26], "  c-broken.json: pieces: a level needs at least one ground piece");
}

TEST_F(LevelListTest, WithTheTutorialAloneThereIsNoSequenceToShow) {
    const auto lines = List();
    // The title, the tutorial and the sentence that stands in for the sequence.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[2].find("at least two levels"), std::string::npos) << lines[2];
}

TEST_F(LevelListTest, AFolderThatCannotBeListedIsAnError) {
    const fs::path missing = folder / "missing";
    std::ostringstream out, err;
    EXPECT_EQ(content::WriteLevelList(missing, out, err), 1);
    EXPECT_NE(err.str().find(missing.string()), std::string::npos) << err.str();
}

}  // namespace
