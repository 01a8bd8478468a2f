#pragma once
// The application: command-line options in, the frame loop run, a clean shutdown out.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct AppOptions {
    bool headless = false;
    // Stop after this many frames; negative runs until quit.
    int frames = -1;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> screenshot;
    std::string startScene = "Loading";
    // False keeps the preference store in memory for the run (scripted runs leave the player's alone).
    bool persistentPrefs = true;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
};

class Application {
public:
    // Runs the game and returns the process exit code.
    static int Run(const AppOptions& options);
    // Ends the run after the current frame (with the quit notification and a clean save).
    static void Quit();
    static bool IsQuitRequested();
    // The player's data folder of this run.
    static const std::filesystem::path& persistentDataPath();
    static const AppOptions& options();
};

}  // namespace engine
