#pragma once
// The game's `--record` and `--replay`: a run that writes its replay as it goes, and a run played
// from one. Both print `hash=<16 hex digits>` (StateHash) once they end, and with `hashEvery` > 0
// `frame=<n> hash=<h>` after every n-th frame, so a recorded run and its replay can be compared
// line by line to find the first frame where they part.

#include <filesystem>
#include <string>

#include "engine/app/Application.h"

namespace content {

struct ReplayRunSettings {
    std::filesystem::path file;
    // This game's version: written into a recording; a replay of another version is refused.
    std::string gameVersion;
    int hashEvery = 0;
    // A windowed replay's pace, in times the target frame rate.
    double speed = 1;
    // Print the autoplay's line per level (a run without the autoplay pilot, which prints its own).
    bool reportLevels = true;
};

// Exit codes of their own: the file cannot be written or is refused (nothing is played), or the
// replay ended elsewhere than its recording.
constexpr int kReplayFileStatus = 8;
constexpr int kReplayPartedStatus = 9;

// Runs `options` as set up by the caller (scenes registered, launch or autoplay options applied),
// in lockstep frames, recording its input to `settings.file`.
int RecordRun(engine::AppOptions options, const ReplayRunSettings& settings);

// Reads and checks `settings.file`, then plays it with `options`' window or headless mode and data
// folder; the rest (size, start scene, level, frames) comes from the file.
int PlayReplay(engine::AppOptions options, const ReplayRunSettings& settings);

}  // namespace content
