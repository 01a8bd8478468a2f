// ragdoll-duel: the game. See --help for the options.

#include <CLI/CLI.hpp>

#include "content/scenes/Scenes.h"
#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"

int main(int argc, char** argv) {
    engine::AppOptions options;
    CLI::App cli{"Ragdoll Duel: a physics arcade duel"};
    std::string dataDir;
    cli.add_flag("--headless", options.headless, "Run without a window, on the virtual clock");
    cli.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", dataDir, "The player's data folder (preferences, analytics)");
    CLI11_PARSE(cli, argc, argv);
    if (!dataDir.empty()) options.dataDir = dataDir;

    content::RegisterScenes();
    return engine::Application::Run(options);
}
