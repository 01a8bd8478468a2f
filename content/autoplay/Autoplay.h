#pragma once
// The headless autoplay: the main scene with an AutoplayPilot that plays `levels` levels from
// `startLevel`, reporting one result per level and quitting the application at the end.
//
// The game's `--autoplay` and in-process measurements start a run the same way, through
// PrepareAutoplayRun, so a line measured in a benchmark is the line the game prints:
//
//     engine::AppOptions options = content::PrepareAutoplayRun(settings, launch, commandLineOptions);
//     int status = engine::Application::Run(options);   // or Start / Step / Finish

#include <cstdint>
#include <functional>
#include <string>

#include "content/autoplay/AutoplayPilot.h"
#include "content/scenes/LaunchOptions.h"
#include "engine/app/Application.h"

namespace content {

struct AutoplaySettings {
    int levels = 1;
    int startLevel = 0;
    uint32_t seed = 1;
    bool idle = false;
    // The player who does not aim: random directions at random moments.
    bool random = false;
    // Receives each level's result; when empty, its line goes to stdout.
    std::function<void(const AutoplayResult&)> onResult;
};

// Registers "MainScene" with the pilot in it and stores the start level (in the preference store
// the run uses; the application keeps an autoplay run's store in memory).
void RegisterAutoplay(const AutoplaySettings& settings);

// Sets the process up for one autoplay run exactly as the game's `--autoplay` does, and returns
// the application options to run it with: `options` (what the command line asked for: headless,
// size, data folder ...) with the preference store kept in memory. Whatever an earlier run in
// this process left behind (the global random generator, the publisher SDK, the preference store,
// the scene registrations) is put back as a fresh process has it first, so the result does not
// depend on what ran before.
// Puts back what an earlier run in this process left behind, as a fresh process has it (the step
// PrepareAutoplayRun begins with).
void StartAfresh();

engine::AppOptions PrepareAutoplayRun(const AutoplaySettings& settings, const LaunchOptions& launch,
                                      engine::AppOptions options);

}  // namespace content
