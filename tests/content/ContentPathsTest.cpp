/*
 * Tests how the content root is chosen and reported. Root takes the first usable candidate, the
 * folder named by the environment variable coming before the others, and EnvironmentProblem
 * explains why a named folder can't be used. The variable belongs to the whole process, so the
 * tests that set it unset it at their end and remove their temp folders.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/ContentPaths.h"

using content::ContentPaths;

namespace {

TEST(ContentPathsTest, EnvironmentFolderWinsWhenItHoldsLevels) {
    // The process id keeps test runs going on side by side out of each other's folders.
    auto dir = std::filesystem::temp_directory_path() / ("content-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "levels");
    ::setenv(ContentPaths::kContentDirEnv, dir.c_str(), 1);
    EXPECT_EQ(ContentPaths::Root(), dir);

    // A folder without levels is passed over for the next candidate.
    std::filesystem::remove_all(dir / "levels");
    // The variable still names the folder here, so only the missing levels can turn Root away from
    // it. The next line needs real content under a later candidate.
    EXPECT_NE(ContentPaths::Root(), dir);
    EXPECT_TRUE(std::filesystem::is_directory(ContentPaths::Root() / "levels"));

    ::unsetenv(ContentPaths::kContentDirEnv);
    std::filesystem::remove_all(dir);
}

// The environment's folder is checked before the game starts: each way of naming no content is
// reported with the variable and the path; a usable folder, or none named, is no problem.
TEST(ContentPathsTest, EnvironmentFolderThatHoldsNoContentIsAProblemNamingVariableAndPath) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("content-env-test-" + std::to_string(::getpid()));
    // Leftovers under the same process id could make the "missing" case exist.
    fs::remove_all(root);
    fs::create_directories(root / "good" / "levels");
    fs::create_directories(root / "empty");
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // checks.
    std::ofstream(root / "file") << "x";
    const struct {
        fs::path dir;
        const char* problem;  // nullptr: none
    } cases[] = {
        {root / "missing", "does not exist"},
        {root / "file", "is not a folder"},
        {root / "empty", "has no 'levels' folder"},
        {root / "good", nullptr},
    };
    for (const auto& c : cases) {
        ::setenv(ContentPaths::kContentDirEnv, c.dir.c_str(), 1);
        const auto problem = ContentPaths::EnvironmentProblem();
        if (!c.problem) {
            EXPECT_FALSE(problem) << *problem;
            continue;
        }
        ASSERT_TRUE(problem) << c.dir;
        EXPECT_EQ(*problem,
                  std::string("RAGDOLL_DUEL_CONTENT_DIR names '") + c.dir.string() + "', which " + c.problem);
    }
    ::unsetenv(ContentPaths::kContentDirEnv);
    EXPECT_FALSE(ContentPaths::EnvironmentProblem());
    fs::remove_all(root);
}

TEST(ContentPathsTest, InstalledLayoutIsACandidateNextToTheExecutable) {
    auto candidates = ContentPaths::Candidates();
    // Guards the unsigned size() - 2 below, which would wrap round on a shorter list.
    ASSERT_GE(candidates.size(), 3u);
    EXPECT_EQ(candidates[candidates.size() - 2].filename(), "content");
    EXPECT_EQ(candidates[candidates.size() - 2].parent_path().filename(), "ragdoll-duel");
}

}  // namespace
