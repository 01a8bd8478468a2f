#pragma once
// Starting a duel inside a benchmark program exactly as `ragdoll-duel --headless --autoplay` does,
// with a data folder of the program's own, so the player's records are left alone.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/autoplay/Autoplay.h"
#include "engine/app/Application.h"

namespace bench {

// The duels' data folder (their analytics log); remove it when the program is done.
inline const std::filesystem::path& DuelDataDir() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bench-duel-" + std::to_string(::getpid()));
    return dir;
}

// Starts `levels` autoplayed levels from level index `level`, as `ragdoll-duel --headless
// --autoplay <levels> --level <level> --seed <seed> [--idle]` does. Each level's result goes to
// `results`. False if the application could not start.
inline bool StartDuel(int level, uint32_t seed, bool idle, std::vector<AutoplayResult>* results, int levels) {
    content::AutoplaySettings settings;
    settings.levels = levels;
    settings.startLevel = level;
    settings.seed = seed;
    settings.idle = idle;
    // Room for every result first: the benchmark's own list is not the game's allocation.
    results->reserve(results->size() + size_t(std::max(levels, 0)));
    settings.onResult = [results](const AutoplayResult& r) { results->push_back(r); };
    content::LaunchOptions launch;
    launch.startLevel = level;
    engine::AppOptions options;
    options.headless = true;
    options.dataDir = DuelDataDir();
    options = content::PrepareAutoplayRun(settings, launch, options);
    if (auto failed = engine::Application::Start(options)) {
        std::fprintf(stderr, "duel: the application did not start (exit code %d)\n", *failed);
        return false;
    }
    return true;
}

}  // namespace bench
