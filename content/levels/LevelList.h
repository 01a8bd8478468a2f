#pragma once
// The level list as the game builds it, for `ragdoll-duel --list-levels`: the tutorial, then every
// level file that loads, in file-name order; the repeat sequence that takes over past the list; the
// level files left out, with the reason.

#include <filesystem>
#include <ostream>

namespace content {

// How many entries of the repeat sequence the listing shows.
inline constexpr int kListedRepeatEntries = 20;

// Writes the listing of the level files in `folder` to `out`. Returns the exit status: 0, or 1
// (with the reason on `err`) when the folder cannot be listed.
int WriteLevelList(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

}  // namespace content
