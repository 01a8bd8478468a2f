#pragma once
// ScratchDataFolder: a data folder of its own for a scripted run (autoplay, measurements), made
// under the system's temporary folder and removed with everything in it when this goes. Such a
// run must leave the player's preferences and analytics records as they were.

#include <filesystem>

namespace content {

class ScratchDataFolder {
public:
    // Throws std::filesystem::filesystem_error when no folder can be made.
    ScratchDataFolder();
    ~ScratchDataFolder();
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace content
