#pragma once
// What the command line asks of the player's store before the game reads it: forget the progress,
// start from a given level. Applied once, by whichever of the game's scenes is built first, since
// the store opens only when the application runs.

#include <optional>

namespace content {

struct LaunchOptions {
    // Zero-based: 0 is the tutorial.
    std::optional<int> startLevel;
    // Deletes every stored preference (level reached, vibration, analytics records) and moves the
    // analytics log aside (analytics.jsonl.reset-<UTC time>).
    bool resetProgress = false;
};

// Call after RegisterScenes(); wraps the loading and main scenes' builders.
void ApplyLaunchOptions(const LaunchOptions& options);

}  // namespace content
