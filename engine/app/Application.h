#pragma once
// The application: command-line options in, the frame loop run, a clean shutdown out.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/InputSystem.h"

namespace engine {

struct AppOptions {
    bool headless = false;
    // Stop after this many frames; negative runs until quit.
    int frames = -1;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> screenshot;
    // Records the mixed sound of the run as a WAV file.
    std::optional<std::filesystem::path> audioFile;
    std::string startScene = "Loading";
    // False keeps the preference store in memory for the run (scripted runs leave the player's alone).
    bool persistentPrefs = true;
    int width = 540;
    int height = 960;
    bool fullscreen = false;

    // Every frame exactly one target frame on the virtual clock, with a window too (paced to the
    // real clock at `speed` times the target frame rate): a windowed run then plays as a headless
    // one would, so its input can be recorded and played back.
    bool lockstep = false;
    double speed = 1;
    // Input from elsewhere than the device (a recording). With a window, the window's own keys
    // then watch the run: Space pauses and resumes, the right arrow runs one frame while paused,
    // Escape or closing the window ends it.
    std::function<std::unique_ptr<InputSource>()> inputSource;
    // Sees each frame's input (InputSystem::SetSink).
    InputSystem::Sink inputSink;
};

// A run is Start, then Step until it returns false, then Finish; Run does all three. A program that
// wants to watch or time the frames (a benchmark, a test) drives the steps itself:
//
//     if (auto failed = Application::Start(options)) return *failed;
//     while (Application::Step()) { ... }
//     return Application::Finish();
class Application {
public:
    // Runs the game and returns the process exit code.
    static int Run(const AppOptions& options);

    // Opens the window (unless headless), the preference store and the clock, and loads the start
    // scene. Returns the exit code when the run cannot start; nothing is left to finish then.
    // A run still going is finished first.
    static std::optional<int> Start(const AppOptions& options);
    // Runs one frame: on the virtual clock exactly one target frame, with a window paced to the
    // target frame rate on the real clock. Returns false without running a frame once the run is
    // over (quit requested, the frame budget used up, or no run started).
    static bool Step();
    // Step on the real clock without waiting for the frame's slot, for a host that paces the
    // frames itself (the browser's animation frames).
    static bool StepUnpaced();
    // Ends a started run: the screenshot if asked, the quit notification, a clean save, the engine
    // back to a fresh start and the store closed. Returns the exit code.
    static int Finish();
    // Between a successful Start and its Finish.
    static bool IsRunning();
    // Frames run since Start.
    static int FramesRun();
    // Ends the run after the current frame (with the quit notification and a clean save).
    static void Quit();
    static bool IsQuitRequested();
    // The player's data folder of this run.
    static const std::filesystem::path& persistentDataPath();
    static const AppOptions& options();

private:
    static bool CanRunFrame();
    static void RunRealTimeFrame();
};

}  // namespace engine
