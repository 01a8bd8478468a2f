// F5 in the running game: the level files are read again and the level being played restarts from
// them; a file that does not load changes nothing and shows its message on screen.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/ContentPaths.h"
#include "content/scenes/MainScene.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelReloadKey.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A level with a ground and the given further pieces (JSON objects, each with a leading comma).
std::string LevelText(const std::string& name, const std::string& morePieces) {
    // The ground is piece 0, so the first further piece gets index 1 and is found as, for example,
    // "obstacle 1".
    return R"({"name": ")" + name + R"(", "player": {"spawn": [-5, -11]}, "enemy": {"spawn": [5, -11]},
        "pieces": [{"kind": "ground", "position": [0, -14.85], "size": [40, 2]})" +
           morePieces + "]}";
}

class LevelReloadTest : public testing_support::HeadlessFixture {
protected:
    // The order matters: the files and the environment variable must be in place before the main
    // scene is built, because the level list is read from that folder. The saved level index must
    // be set by then too, so that play starts at the first file.
    void SetUp() override {
        HeadlessFixture::SetUp();
        _content = fs::temp_directory_path() / ("rd-reload-" + std::to_string(::getpid()));
        fs::remove_all(_content);
        fs::create_directories(_content / "levels");
        Write("01-first.json", LevelText("First", ""));
        Write("02-second.json",
              LevelText("Second", R"(, {"kind": "wall", "position": [-10, 0], "size": [1, 20]})"));
        ::setenv(content::ContentPaths::kContentDirEnv, _content.c_str(), 1);
        Prefs::DeleteAll();
        Prefs::SetInt(LevelManager::CurrentLevelKey, 1);  // the first file, past the tutorial
        LoadScene("MainScene", [](Scene& scene) { content::BuildMainScene(scene); });
        input = &ScriptedInput::Install();
        // One frame lets the scene start before the reload key is looked up.
        Step();
        key = FindObjectOfType<LevelReloadKey>();
        ASSERT_NE(key, nullptr);
    }
    // The variable belongs to the whole process, so it is cleared to keep later tests from looking
    // in the deleted folder.
    void TearDown() override {
        ::unsetenv(content::ContentPaths::kContentDirEnv);
        HeadlessFixture::TearDown();
        fs::remove_all(_content);
    }
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(_content / "levels" / file, std::ios::binary) << text;
    }
    // Press and release take a frame each, so that a second call is seen as a new press and not as
    // a key still held.
    void PressF5() {
        input->KeyDown(KeyCode::F5);
        Step();
        input->KeyUp(KeyCode::F5);
        Step();
    }
    // A reload that succeeds replaces this object, so the tests ask again after each F5 instead of
    // keeping the pointer.
    static Transform* Level() { return LevelManager::Instance()->CurrentLevelRoot(); }
    // A piece of the level's arena by its name ("<kind> <index in the file>").
    static Transform* Piece(Transform* level, const std::string& name) {
        return level->Find("Arena/" + name);
    }
    // Joins the rows with line breaks, which lets a test match a file name and the reason on the
    // row below it in one search.
    static std::string ShownErrors(const LevelReloadKey& key) {
        std::string all;
        for (const std::string& line : key.ShownErrorLines()) all += line + "\n";
        return all;
    }

    fs::path _content;
    ScriptedInput* input = nullptr;
    LevelReloadKey* key = nullptr;
};

TEST_F(LevelReloadTest, AnEditedFileRebuildsTheLevelBeingPlayedAtTheSameIndex) {
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(Piece(Level(), "obstacle 1"), nullptr);
    // Taken before the reload: rebuilding adds new templates, so an equal count afterwards means
    // that the old ones were removed.
    const size_t templates = SceneManager::GetActiveScene().templates().size();

    Write("01-first.json",
          LevelText("First", R"(, {"kind": "obstacle", "position": [3, -4], "size": [2, 2]})"));
    PressF5();

    EXPECT_EQ(LevelManager::Instance()->CurrentLevelIndex(), 1);
    ASSERT_NE(Level(), nullptr);
    Transform* obstacle = Piece(Level(), "obstacle 1");
    ASSERT_NE(obstacle, nullptr) << "the level was built from the edited file";
    EXPECT_FLOAT_EQ(obstacle->localPosition().x, 3);
    EXPECT_EQ(SceneManager::GetActiveScene().templates().size(), templates) << "the old templates went";
    EXPECT_FALSE(key->IsErrorShown());

    // The next level comes from the list built anew too.
    Write("02-second.json",
          LevelText("Second", R"(, {"kind": "trampoline", "position": [0, -13], "size": [3, 0.6]})"));
    PressF5();
    // Goes from index 1 to index 2, which is 02-second.json, so its new trampoline must be there
    // and its former wall must not.
    LevelManager::Instance()->LoadNextLevel();
    Step();
    ASSERT_NE(Level(), nullptr);
    EXPECT_NE(Piece(Level(), "trampoline 1"), nullptr);
    EXPECT_EQ(Piece(Level(), "wall 1"), nullptr);
}

// The sequence past the end of the list depends on how many levels there are, so it has to be
// generated again when a file is added.
TEST_F(LevelReloadTest, AFileAddedJoinsTheListAndTheRepeatSequencePastIt) {
    Write("03-third.json", LevelText("Third", ""));
    PressF5();
    const LevelDataProvider& provider = *LevelManager::Instance()->_levelDataProvider;
    ASSERT_EQ(provider._levelData.Count(), 4) << "the tutorial and three files";
    // The sequence a start with the three files builds.
    LevelDataProvider fresh;
    // Empty entries are enough, since the comparison relies on the number of levels and not on
    // their content. It also relies on Generate giving the same sequence each time for the same
    // count.
    for (int i = 0; i < 4; ++i) fresh._levelData.Add({});
    fresh.Generate();
    EXPECT_EQ(provider._randomLevels, fresh._randomLevels);
}

TEST_F(LevelReloadTest, ABrokenFileShowsItsErrorAndTheLastGoodLevelStays) {
    Write("01-first.json",
          LevelText("First", R"(, {"kind": "obstacle", "position": [3, -4], "size": [2, 2]})"));
    PressF5();
    // Kept on purpose across the next F5: the same pointer afterwards proves that the level was
    // left alone, which finding an equal obstacle would not.
    Transform* good = Level();
    ASSERT_NE(good, nullptr);
    ASSERT_NE(Piece(good, "obstacle 1"), nullptr);

    Write("01-first.json",
          LevelText("First", R"(, {"kind": "obstacle", "position": [3, -4], "size": "big"})"));
    PressF5();

    ASSERT_TRUE(key->IsErrorShown());
    const std::string shown = ShownErrors(*key);
    // The panel puts the file and the reason on separate rows, while the log has them on one line.
    EXPECT_NE(shown.find("01-first.json\npieces[1].size: "), std::string::npos) << shown;
    EXPECT_TRUE(log().Contains(LogLevel::Error, "01-first.json: pieces[1].size"));
    EXPECT_EQ(Level(), good) << "the level playing was not rebuilt";
    EXPECT_NE(Piece(Level(), "obstacle 1"), nullptr);
    EXPECT_EQ(LevelManager::Instance()->CurrentLevelIndex(), 1);

    // The message goes after a while, and the level list still holds the last good files.
    Step(int(60 * (LevelReloadKey::kErrorSeconds + 1)));
    // The steps above run one second longer than the message lasts, at 60 frames a second.
    EXPECT_FALSE(key->IsErrorShown());
    // The file on disk is still broken here, so the obstacle in the rebuilt level can come from
    // nowhere but the list kept in memory.
    LevelManager::Instance()->LoadCurrentLevel();
    Step();
    ASSERT_NE(Level(), nullptr);
    EXPECT_NE(Piece(Level(), "obstacle 1"), nullptr);
}

// The broken file is not the one being played, yet it must still raise the error. Both files
// change before the second F5, and the obstacle in level 1 shows that this reload went through.
TEST_F(LevelReloadTest, TheNextF5DismissesTheErrorAndTakesTheMendedFile) {
    Write("02-second.json", "{ not json");
    PressF5();
    ASSERT_TRUE(key->IsErrorShown());
    EXPECT_NE(ShownErrors(*key).find("02-second.json\nnot valid JSON"), std::string::npos)
        << ShownErrors(*key);

    Write("02-second.json", LevelText("Second", ""));
    Write("01-first.json",
          LevelText("First", R"(, {"kind": "obstacle", "position": [1, -4], "size": [2, 2]})"));
    PressF5();
    EXPECT_FALSE(key->IsErrorShown());
    ASSERT_NE(Level(), nullptr);
    EXPECT_NE(Piece(Level(), "obstacle 1"), nullptr);
}

// Each file holds an empty array, which is valid JSON but not the object a level needs. With five
// failures and three of them counted on the last row, two are spelled out: a heading, two pairs
// and the closing row.
TEST_F(LevelReloadTest, MoreBrokenFilesThanThePanelHoldsAreCountedOnItsLastRow) {
    for (const char* file : {"01-first.json", "02-second.json", "03-a.json", "04-b.json", "05-c.json"})
        Write(file, "[]");
    PressF5();
    const std::vector<std::string> lines = key->ShownErrorLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "5 level files did not load; F5 to try again");
    EXPECT_EQ(lines.back(), "... and 3 more files (see the log)");
    // Above it, whole pairs of a file and its reason.
    EXPECT_EQ(lines.size() % 2, 0u);
    EXPECT_EQ(lines[1], "01-first.json");
    // These two are among the files folded into the count, so the log is where their names can be
    // found.
    for (const char* file : {"03-a.json", "05-c.json"})
        EXPECT_TRUE(log().Contains(LogLevel::Error, std::string("LEVELS: ") + file)) << file;
}

}  // namespace
