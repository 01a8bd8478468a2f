/*
 * Builds a timestamped name and counts upwards until neither it nor its companion names exist on
 * disk.
 */
#include "engine/prefs/AsideName.h"

#include <array>
#include <ctime>
#include <system_error>

#include <fmt/format.h>

namespace engine {

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> buffer{};
    std::strftime(buffer.data(), buffer.size(), "%Y%m%dT%H%M%SZ", &utc);
    return buffer.data();
}

bool PathPresent(const std::filesystem::path& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link still counts as present.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view reason,
                                std::span<const char* const> companions) {
    // The time is read once, so all candidates share one stamp.
    const std::string base = fmt::format("{}.{}-{}", file.string(), reason, UtcStamp());
    std::filesystem::path aside = base;
    for (int n = 2;; ++n) {
        bool taken = PathPresent(aside);
        for (const char* companion : companions) taken = taken || PathPresent(aside.string() + companion);
        if (!taken) return aside;
        // Built from base, not from the last candidate, so -3 replaces -2 and does not follow it.
        aside = fmt::format("{}-{}", base, n);
    }
}

}  // namespace engine
