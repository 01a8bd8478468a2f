#pragma once
// Where the text font comes from: a setting (SetFontPath, or $RAGDOLL_DUEL_FONT), else the first
// DejaVu Sans found in the usual system folders (Debian package fonts-dejavu-core).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"

namespace engine {

class FontNotFoundError : public EngineException {
public:
    using EngineException::EngineException;
};

class FontLibrary {
public:
    static constexpr const char* kFontEnv = "RAGDOLL_DUEL_FONT";

    // A font file chosen by the game or the player; nullopt goes back to the search.
    static void SetFontPath(std::optional<std::filesystem::path> path);
    // The paths Resolve looks at, in order.
    static std::vector<std::filesystem::path> Candidates();
    // The font file to use. Throws FontNotFoundError naming every path tried. A path set by a
    // setting is used alone: a wrong setting is reported, not quietly replaced.
    static std::filesystem::path Resolve();
};

}  // namespace engine
