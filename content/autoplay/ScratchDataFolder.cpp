#include "content/autoplay/ScratchDataFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace content {

ScratchDataFolder::ScratchDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ragdoll-duel-run-XXXXXX").string();
    // mkdtemp makes the folder under a fresh name, so two runs never share one.
    if (!::mkdtemp(pattern.data()))
        throw std::filesystem::filesystem_error("cannot make a scratch data folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    _path = pattern;
}

ScratchDataFolder::~ScratchDataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace content
