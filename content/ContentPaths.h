#pragma once
// Where the game's content files (levels, ...) are found, so the same executable runs from the
// build tree, from an install, or from a folder it was copied to.

#include <filesystem>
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
};

}  // namespace content
