#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/ContentPaths.h"

using content::ContentPaths;

namespace {

TEST(ContentPathsTest, EnvironmentFolderWinsWhenItHoldsLevels) {
    auto dir = std::filesystem::temp_directory_path() / ("content-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "levels");
    ::setenv(ContentPaths::kContentDirEnv, dir.c_str(), 1);
    EXPECT_EQ(ContentPaths::Root(), dir);

    // A folder without levels is passed over for the next candidate.
    std::filesystem::remove_all(dir / "levels");
    EXPECT_NE(ContentPaths::Root(), dir);
    EXPECT_TRUE(std::filesystem::is_directory(ContentPaths::Root() / "levels"));

    ::unsetenv(ContentPaths::kContentDirEnv);
    std::filesystem::remove_all(dir);
}

TEST(ContentPathsTest, InstalledLayoutIsACandidateNextToTheExecutable) {
    auto candidates = ContentPaths::Candidates();
    ASSERT_GE(candidates.size(), 3u);
    EXPECT_EQ(candidates[candidates.size() - 2].filename(), "content");
    EXPECT_EQ(candidates[candidates.size() - 2].parent_path().filename(), "ragdoll-duel");
}

}  // namespace
