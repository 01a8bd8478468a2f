/*
 * Picks the text font by trying a list of paths in order and taking the first that is a regular
 * file. The process-wide setting behind SetFontPath wins over the environment variable, and either
 * one replaces the whole built-in list. Nothing is cached, so a changed setting takes effect at
 * the next Resolve.
 */
#include "engine/render/FontLibrary.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {
std::optional<std::filesystem::path>& Setting() {
    static std::optional<std::filesystem::path> path;
    return path;
}

std::optional<std::filesystem::path> ConfiguredPath() {
    if (Setting()) return Setting();
    // A variable that is set but empty counts as unset, so the search of the system folders still
    // runs.
    if (const char* env = std::getenv(FontLibrary::kFontEnv); env && *env) return std::filesystem::path(env);
    return std::nullopt;
}
}  // namespace

void FontLibrary::SetFontPath(std::optional<std::filesystem::path> path) {
    Setting() = std::move(path);
}

std::vector<std::filesystem::path> FontLibrary::Candidates() {
    if (auto configured = ConfiguredPath()) return {*configured};
    return {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/local/share/fonts/DejaVuSans.ttf",
    };
}

std::filesystem::path FontLibrary::Resolve() {
    std::string tried;
    for (const auto& path : Candidates()) {
        // With an error code the check returns false instead of throwing, so an unreadable folder
        // just moves the search on.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path;
        if (!tried.empty()) tried += ", ";
        tried += path.string();
    }
    throw FontNotFoundError("RENDER: no text font found; tried " + tried +
                            ". Install the Debian package fonts-dejavu-core, or point " + kFontEnv +
                            " at a .ttf file.");
}

}  // namespace engine
