#pragma once
// Where the game's content files (levels, ...) are found, so the same executable runs from the
// build tree, from an install, or from a folder it was copied to.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace content {

class ContentPaths {
public:
    static constexpr const char* kContentDirEnv = "RAGDOLL_DUEL_CONTENT_DIR";

    // The first existing folder of Candidates(); the source tree's content folder if none exists.
    static std::filesystem::path Root();
    // In order: $RAGDOLL_DUEL_CONTENT_DIR, <executable dir>/content,
    // <executable dir>/../share/ragdoll-duel/content, then the source tree's content folder.
    static std::vector<std::filesystem::path> Candidates();
    // What is wrong with $RAGDOLL_DUEL_CONTENT_DIR when it is set but names no content folder (a
    // path that does not exist, is not a folder, or has no levels in it), naming the variable and
    // the path; nothing when it is unset or fine. Root() would pass such a folder over, so the
    // game checks this first and stops rather than play other content than it was told to.
    static std::optional<std::string> EnvironmentProblem();
};

}  // namespace content
