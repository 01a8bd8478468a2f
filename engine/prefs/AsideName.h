#pragma once
// Names for a player's file that is moved aside instead of deleted (a corrupt store, a log
// started over), so nothing the player had is lost: <file>.<reason>-<UTC time>, for example
// prefs.sqlite3.corrupt-20260101T120000Z.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The current UTC time as 20260101T120000Z.
std::string UtcStamp();

// True if anything, even a dangling symbolic link, is at `path`.
bool PathPresent(const std::filesystem::path& path);

// <file>.<reason>-<UTC time>, with -2, -3, ... appended while that name, or that name followed by
// one of `companions` (files moved along with it, such as SQLite's "-wal"), is already taken.
std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view reason,
                                std::span<const char* const> companions = {});

}  // namespace engine
