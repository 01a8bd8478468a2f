#pragma once
// The headless autoplay: the main scene with an AutoplayPilot that plays `levels` levels from
// `startLevel`, printing one line per level and quitting the application at the end.

#include <cstdint>
#include <functional>
#include <string>

namespace content {

struct AutoplaySettings {
    int levels = 1;
    int startLevel = 0;
    uint32_t seed = 1;
    bool idle = false;
    // Where the result lines go (stdout by default).
    std::function<void(const std::string&)> print;
};

// Registers "MainScene" with the pilot in it and stores the start level (in the preference store
// the run uses; the application keeps an autoplay run's store in memory).
void RegisterAutoplay(const AutoplaySettings& settings);

}  // namespace content
