// ragdoll-duel: the game. See --help for the options.

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <regex>
#include <string>

#include "content/ContentPaths.h"
#include "content/autoplay/Autoplay.h"
#include "content/autoplay/ScratchDataFolder.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelList.h"
#include "content/replay/ReplayRun.h"
#include "content/scenes/LaunchOptions.h"
#include "content/scenes/Scenes.h"
#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
#include "game/hud/DebugPanel.h"

#ifndef RD_VERSION
// Used when the build defines no RD_VERSION. The text reaches both --version and the replay
// settings' gameVersion.
#define RD_VERSION "unknown"
#endif

namespace {
// A content folder named in the environment that cannot be used stops the game: playing other
// content than the one asked for would hide the mistake.
bool ContentFolderUsable() {
    if (auto problem = content::ContentPaths::EnvironmentProblem()) {
        std::fprintf(stderr, "ragdoll-duel: %s\n", problem->c_str());
        return false;
    }
    return true;
}

// A whole number from `min` to `max`. The message is one short line saying what the option takes
// (the option's name is put in front of it), rather than the library's range text with
// floating-point bounds.
CLI::Validator WholeNumber(long long min, long long max, const std::string& what) {
    // Built once and captured by value, so the validator holds its own copy after this function
    // has returned.
    std::string takes =
        "takes " + what + ", a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [=](std::string& value) -> std::string {
            long long n = 0;
            // from_chars takes no leading space or plus sign and stops at the first character that
            // cannot belong to the number, so "12x" leaves `end` short of the text's end and is
            // refused below, as is "+5".
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
            // An overflowing number passes this test on purpose: from_chars still consumes all its
            // digits and reports result_out_of_range, so "99999999999999999999" is called out of
            // range below rather than not a number.
            if (value.empty() || end != value.data() + value.size() ||
                (error != std::errc() && error != std::errc::result_out_of_range))
                return "'" + value + "' is not a number; it " + takes;
            if (error == std::errc::result_out_of_range || n < min || n > max)
                return value + " is out of range; it " + takes;
            // To CLI11 an empty string means the value is accepted; any other text is the error
            // message.
            return {};
        },
        "INT");
}

// A number above 0, at most `max`.
CLI::Validator PositiveUpTo(double max, const std::string& what) {
    return CLI::Validator(
        [=](std::string& value) -> std::string {
            double x = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), x);
            // Written as !(x > 0) because from_chars also reads "nan", for which every comparison
            // is false: x <= 0 would let it through. "inf" is caught by x > max.
            if (value.empty() || end != value.data() + value.size() || error != std::errc() || !(x > 0) ||
                x > max) {
                std::string m = "'" + value + "' is not " + what + ", a number above 0 and at most ";
                // The bound is printed without its fraction, so `max` should be a whole number for
                // the message to match the check.
                m.append(std::to_string(int(max)));
                return m;
            }
            return {};
        },
        "X");
}

// Refuses an empty text: an option given "" would otherwise be taken as not given at all.
CLI::Validator NotEmpty(const std::string& what) {
    return CLI::Validator(
        [=](std::string& value) -> std::string {
            return value.empty() ? "takes " + what + ", not an empty text" : "";
        },
        "PATH");
}
}  // namespace

int main(int argc, char** argv) {
    // CLI11 keeps references to the variables bound below and fills them during the parse, so each
    // must be declared before its option and live until CLI11_PARSE is done.
    engine::AppOptions options;
    CLI::App cli{"Ragdoll Duel: a physics arcade duel. Drag anywhere, aim and release to launch your fighter."};
    // One line per mistake: the option and what it takes.
    cli.failure_message([](const CLI::App*, const CLI::Error& e) { return std::string(e.what()) + "\n"; });
    cli.set_version_flag("--version", std::string("ragdoll-duel ") + RD_VERSION);
    // These are parsed as plain strings and copied into `options` after the parse. The checks
    // refuse empty values, so an empty string there means the option was not given.
    std::string dataDir, size, screenshot, audioFile;
    cli.add_flag("--headless", options.headless, "Run without a window, on the virtual clock");
    cli.add_option("--frames", options.frames, "Stop after this many frames")
        ->check(WholeNumber(0, INT32_MAX, "a count of frames"));
    cli.add_option("--data-dir", dataDir,
                   "The player's data folder (preferences, analytics); an autoplay run uses a scratch folder "
                   "unless given one")
        ->check(NotEmpty("a folder path"));
    cli.add_option("--size", size, "Window size in pixels, WIDTHxHEIGHT (default 540x960)")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                std::smatch m;
                // Five digits a side at most, so std::stoi below sees no more than 99999 and
                // cannot overflow. The pattern is static, so it is compiled once.
                static const std::regex pattern(R"(^([0-9]{1,5})x([0-9]{1,5})$)");
                if (!std::regex_match(value, m, pattern)) return "expected WIDTHxHEIGHT, for example 540x960";
                int w = std::stoi(m[1]), h = std::stoi(m[2]);
                if (w < 16 || h < 16 || w > 16384 || h > 16384) return "each side must be 16 to 16384 pixels";
                return {};
            },
            "WIDTHxHEIGHT"));
    cli.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    cli.add_option("--screenshot", screenshot, "Save the last frame as a PNG file (works headless too)")
        ->check(NotEmpty("a PNG file path"));
    cli.add_option(
           "--audio-file", audioFile,
           "Record the game's sound as a WAV file (works headless too, one frame of sound per frame)")
        ->check(NotEmpty("a WAV file path"));
    cli.add_option("--scene", options.startScene, "Start in this scene (default Loading)");
    content::AutoplaySettings autoplay;
    // 0 stands for no autoplay. The check below starts at 1, so the command line cannot give that
    // value explicitly.
    int autoplayLevels = 0;
    cli.add_option(
           "--autoplay", autoplayLevels,
           "Play this many levels with a scripted player, one line each: level, outcome, game seconds, "
           "hits dealt and taken, and the shares of played frames slowed down (slow) and with a fighter "
           "out of view (out)")
        ->check(WholeNumber(1, INT32_MAX, "a count of levels"));
    cli.add_option("--level", autoplay.startLevel, "Start from this zero-based level (0 is the tutorial)")
        ->check(WholeNumber(0, 1000000, "a level index"));
    cli.add_option("--seed", autoplay.seed,
                   "Autoplay: the seed of the aim noise, or of the random player's choices")
        ->check(WholeNumber(0, UINT32_MAX, "a seed"));
    auto* idle = cli.add_flag("--idle", autoplay.idle, "Autoplay: touch once to start, then never again");
    // CLI11 makes an exclusion mutual, so the pair is refused in whichever order the flags are
    // written.
    cli.add_flag("--random", autoplay.random, "Autoplay: launch in random directions at random moments")
        ->excludes(idle);
    bool debugPanel = false, resetProgress = false;
    cli.add_flag("--debug-panel", debugPanel, "Offer the debug panel (F2) in a release build too");
    cli.add_flag("--reset-progress", resetProgress,
                 "Forget the level reached, the settings and the analytics records, then play");
    // One settings object serves both --record and --replay, which exclude each other; its `file`
    // is set later from whichever was given.
    content::ReplayRunSettings replay;
    replay.gameVersion = RD_VERSION;
    std::string recordFile, replayFile;
    auto* record = cli.add_option("--record", recordFile,
                                  "Write a replay of the run to this file (windowed, headless or autoplay); "
                                  "frames then run in lockstep, each exactly one target frame")
                       ->check(NotEmpty("a replay file path"));
    auto* replayOption =
        cli.add_option("--replay", replayFile,
                       "Play a replay file back (windowed: Space pauses, the right arrow steps one frame), "
                       "printing a line per level and the end state's hash=")
            ->check(NotEmpty("a replay file path"))
            ->excludes(record);
    // get_option throws for a name that is not registered yet, so this loop has to stay below the
    // definitions of all the options it lists.
    for (const char* name : {"--autoplay", "--level", "--frames", "--size", "--fullscreen", "--scene", "--seed",
                             "--idle", "--random", "--reset-progress"})
        replayOption->excludes(cli.get_option(name));
    cli.add_option("--hash-every", replay.hashEvery,
                   "With --record or --replay: print frame=N hash= after every N-th frame too")
        ->check(WholeNumber(1, INT32_MAX, "a count of frames"));
    // Without --replay this option fails the parse, rather than being ignored.
    cli.add_option("--replay-speed", replay.speed, "A windowed replay's speed, in times real time (default 1)")
        ->check(PositiveUpTo(100, "a speed"))
        ->needs(replayOption);
    bool listLevels = false;
    cli.add_flag("--list-levels", listLevels,
                 "Print the levels (index, file, name), the repeat sequence past them and any level file "
                 "left out, then exit");
    // On a mistake the macro prints the message and returns from main with CLI11's exit code.
    // --help and --version leave here too, before the content folder is looked at.
    CLI11_PARSE(cli, argc, argv);
    // Either of two options satisfies this one, whereas needs() would demand both, so the rule is
    // checked by hand and reported through the same failure message as a parse error.
    if (replay.hashEvery > 0 && recordFile.empty() && replayFile.empty())
        return cli.exit(CLI::RequiresError("--hash-every", "--record or --replay"));
    if (!ContentFolderUsable()) return 2;
    // The result of WriteLevelList becomes the exit code; no scene is registered and no data
    // folder chosen on this path.
    if (listLevels) return content::WriteLevelList(content::LevelFile::ShippedFolder(), std::cout, std::cerr);
    if (debugPanel) DebugPanel::SetAvailable(true);
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!screenshot.empty()) options.screenshot = screenshot;
    if (!audioFile.empty()) options.audioFile = audioFile;
    // The option's check has already matched the text, so the 'x' is present and both conversions
    // succeed: "540x960" has it at index 3, giving "540" and "960".
    if (!size.empty()) {
        auto x = size.find('x');
        options.width = std::stoi(size.substr(0, x));
        options.height = std::stoi(size.substr(x + 1));
    }

    // A scripted run or a replay keeps the player's analytics records as they are, unless told where
    // to write.
    std::optional<content::ScratchDataFolder> scratch;
    // Fills options.dataDir only if it is still unset. `scratch` is declared outside the lambda so
    // that the folder object lives until main returns, past the end of the run that uses its path.
    // False means the folder could not be created, which the callers turn into exit code 3.
    auto scratchUnlessGiven = [&]() -> bool {
        if (options.dataDir) return true;
        try {
            scratch.emplace();
        } catch (const std::filesystem::filesystem_error& e) {
            std::fprintf(stderr, "ragdoll-duel: %s\n", e.what());
            return false;
        }
        options.dataDir = scratch->path();
        return true;
    };
    // Playback leaves before the scene check and the launch options below; --scene, --level and
    // --reset-progress, which feed them, are excluded with --replay.
    if (!replayFile.empty()) {
        if (!scratchUnlessGiven()) return 3;
        replay.file = replayFile;
        return content::PlayReplay(options, replay);
    }

    // Must come before the check of the start scene, which looks the name up among the registered
    // ones.
    content::RegisterScenes();
    if (!engine::SceneManager::IsRegistered(options.startScene)) {
        std::string known;
        for (const std::string& name : engine::SceneManager::RegisteredNames()) known += "\n  " + name;
        std::fprintf(stderr, "--scene: no scene is named '%s'. Known scenes:%s\n", options.startScene.c_str(),
                     known.c_str());
        return 2;
    }
    content::LaunchOptions launch;
    launch.resetProgress = resetProgress;
    // The count tells a given --level from the default, so an explicit "--level 0" still sets the
    // launch level, while leaving the option out keeps launch.startLevel unset by this code.
    if (cli.count("--level") > 0) launch.startLevel = autoplay.startLevel;
    if (autoplayLevels > 0) {
        autoplay.levels = autoplayLevels;
        // The launch options are handed over here, so ApplyLaunchOptions is called only in the
        // other branch. `options` is replaced before scratchUnlessGiven runs, so the data folder
        // is tested and filled in on the options that are really used.
        options = content::PrepareAutoplayRun(autoplay, launch, options);
        if (!scratchUnlessGiven()) return 3;
    } else {
        content::ApplyLaunchOptions(launch);
    }
    // Recording covers both normal play and autoplay, since either branch above has finished
    // preparing `options`.
    if (!recordFile.empty()) {
        replay.file = recordFile;
        // Autoplay prints its own line for each level, so the recorder is asked for level lines
        // only without it.
        replay.reportLevels = autoplayLevels == 0;
        return content::RecordRun(options, replay);
    }
    return engine::Application::Run(options);
}
