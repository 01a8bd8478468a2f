/*
 * Finds the content folder by trying candidates in order and taking the first that holds a levels
 * folder. Candidates are computed afresh on each call, so a changed environment variable takes
 * effect at once. The same folder test serves the search and the check of the variable, so the two
 * agree on what counts as content.
 */
#include "content/ContentPaths.h"

#include <cstdlib>
#include <system_error>

namespace content {
namespace {
std::filesystem::path ExecutableDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An unreadable link gives an empty path, and the two places relative to the executable are
    // then left out.
    return ec ? std::filesystem::path{} : exe.parent_path();
}

// A content folder is one that holds the level files.
bool LooksLikeContent(const std::filesystem::path& dir) {
    std::error_code ec;
    return !dir.empty() && std::filesystem::is_directory(dir / "levels", ec);
}
}  // namespace

std::vector<std::filesystem::path> ContentPaths::Candidates() {
    std::vector<std::filesystem::path> candidates;
    if (const char* env = std::getenv(kContentDirEnv); env && *env) candidates.emplace_back(env);
    if (std::filesystem::path exe = ExecutableDir(); !exe.empty()) {
        candidates.push_back(exe / "content");
        // For an executable in /opt/game/bin this is /opt/game/share/ragdoll-duel/content.
        candidates.push_back(exe.parent_path() / "share" / "ragdoll-duel" / "content");
    }
    candidates.emplace_back(RD_CONTENT_DIR);
    return candidates;
}

std::optional<std::string> ContentPaths::EnvironmentProblem() {
    const char* env = std::getenv(kContentDirEnv);
    if (!env || !*env) return std::nullopt;
    const std::filesystem::path dir(env);
    const std::string named = std::string(kContentDirEnv) + " names '" + dir.string() + "', which ";
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) return named + "does not exist";
    if (!std::filesystem::is_directory(dir, ec)) return named + "is not a folder";
    if (!LooksLikeContent(dir)) return named + "has no 'levels' folder";
    return std::nullopt;
}

std::filesystem::path ContentPaths::Root() {
    for (const auto& dir : Candidates())
        if (LooksLikeContent(dir)) return dir;
    return RD_CONTENT_DIR;
}

}  // namespace content
