/*
 * Runs the application frame by frame, either saving its input to a file or feeding a file's input
 * back in. Both paths set up the options, start the application, go through StepToEnd for the
 * closing hash and then call Finish. Recording hooks a sink into the options and writes the header
 * once the start scene exists; playing parses and checks the file first, then overwrites options
 * from its header and compares the closing hash with the recorded one.
 */
#include "content/replay/ReplayRun.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "content/autoplay/Autoplay.h"
#include "content/replay/ReplayRecorder.h"
#include "content/replay/ReplayReporter.h"
#include "content/replay/ReplayTrail.h"
#include "content/replay/StateHash.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/RecordedInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelManager.h"
#include "game/hud/DebugPanel.h"

namespace content {
namespace {
void PrintLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Adds the per-level report (and, watching, the finger's trail) to the main scene whenever it
// loads; the objects take no part in play.
class MainSceneExtras {
public:
    // Made before Application::Start by both runs, so that a main scene loaded during the start is
    // heard too. The two flags are copied into the handler, which therefore needs nothing from
    // this object.
    MainSceneExtras(bool report, bool trail) {
        _sub = engine::SceneManager::sceneLoaded().Subscribe([report, trail](engine::Scene& scene) {
            if (scene.name() != kMainScene) return;
            if (report)
                scene.CreateObject("ReplayReporter").AddComponent<ReplayReporter>().onResult =
                    [](const AutoplayResult& result) { PrintLine(result.Line()); };
            if (trail) ReplayTrail::Create(scene);
        });
    }
    ~MainSceneExtras() { engine::SceneManager::sceneLoaded().Unsubscribe(_sub); }
    // A copy would unsubscribe the same id a second time.
    MainSceneExtras(const MainSceneExtras&) = delete;
    MainSceneExtras& operator=(const MainSceneExtras&) = delete;

private:
    engine::SubscriptionId _sub = 0;
};

// Steps the started run to its end, printing the hashes asked for; returns the end state's hash.
uint64_t StepToEnd(int hashEvery) {
    int last = engine::Application::FramesRun();
    while (engine::Application::Step()) {
        const int frame = engine::Application::FramesRun();
        // The test on zero comes first since it also guards the modulo. Comparing with last keeps
        // a Step that left the count unchanged from printing a frame twice. With hashEvery 50,
        // frames 50, 100 and 150 print.
        if (hashEvery > 0 && frame != last && frame % hashEvery == 0)
            PrintLine("frame=" + std::to_string(frame) + " hash=" + ReplayFile::HashText(StateHash()));
        last = frame;
    }
    // Taken before the caller's Finish, while the run's objects can still be found and hashed.
    const uint64_t hash = StateHash();
    PrintLine("hash=" + ReplayFile::HashText(hash));
    return hash;
}

void Refuse(const ReplayRunSettings& settings, int line, const std::string& what) {
    std::string where = settings.file.string();
    if (line > 0) where.append(":").append(std::to_string(line));
    std::fprintf(stderr, "ragdoll-duel: --replay %s: %s; nothing is played\n", where.c_str(), what.c_str());
}
}  // namespace

int RecordRun(engine::AppOptions options, const ReplayRunSettings& settings) {
    ReplayRecorder recorder;
    std::string error;
    if (!recorder.Open(settings.file, error)) {
        std::fprintf(stderr, "ragdoll-duel: --record: %s\n", error.c_str());
        return kReplayFileStatus;
    }
    options.lockstep = true;
    // The sink holds a reference to the local recorder, which stays alive until after Finish
    // below.
    options.inputSink = [&recorder](const engine::InputSystem::State& input) { recorder.Frame(input); };
    MainSceneExtras extras(settings.reportLevels, false);
    if (auto failed = engine::Application::Start(options)) return *failed;

    // What the run starts from is known once the store is open and the start scene built.
    ReplayHeader header;
    header.gameVersion = settings.gameVersion;
    header.scene = options.startScene;
    // A stored level outside the range is recorded as the nearest end, so -2 becomes 0; an absent
    // one counts as 0.
    header.level =
        std::clamp(engine::Prefs::GetInt(LevelManager::CurrentLevelKey, 0), 0, LevelManager::kMaxLevelIndex);
    header.seed = LevelDataProvider::kRandomSeed;
    header.width = engine::Screen::width();
    header.height = engine::Screen::height();
    header.debugPanel = DebugPanel::IsAvailable();
    recorder.Begin(header);

    const uint64_t hash = StepToEnd(settings.hashEvery);
    recorder.End(engine::Application::FramesRun(), hash);
    int status = engine::Application::Finish();
    // A failed stream stays failed, so this one check also catches a write lost in an earlier
    // frame. It outranks the status Finish gave.
    if (!recorder.good()) {
        std::fprintf(stderr, "ragdoll-duel: --record: writing %s failed\n", settings.file.string().c_str());
        return kReplayFileStatus;
    }
    return status;
}

int PlayReplay(engine::AppOptions options, const ReplayRunSettings& settings) {
    std::ifstream in(settings.file, std::ios::binary);
    if (!in) {
        Refuse(settings, 0, "cannot read it");
        return kReplayFileStatus;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto parsed = ReplayFile::Parse(text);
    if (auto* fault = std::get_if<ReplayFault>(&parsed)) {
        Refuse(settings, fault->line, fault->what);
        return kReplayFileStatus;
    }
    const Replay& replay = std::get<Replay>(parsed);
    const ReplayHeader& h = replay.header;
    // Line numbers of the header's fields, for the refusals below.
    constexpr int kGameLine = 2, kSceneLine = 3, kSeedLine = 5;
    if (h.gameVersion != settings.gameVersion) {
        Refuse(settings, kGameLine,
               "recorded by version " + h.gameVersion + " of the game; this is " + settings.gameVersion +
                   ", and a replay plays only in the version that recorded it");
        return kReplayFileStatus;
    }
    if (h.seed != LevelDataProvider::kRandomSeed) {
        Refuse(settings, kSeedLine,
               "recorded with the generator seed " + std::to_string(h.seed) + "; this game seeds it with " +
                   std::to_string(LevelDataProvider::kRandomSeed));
        return kReplayFileStatus;
    }

    // The scene's name can be looked up only after registration, so that check comes after the
    // version and seed checks, which need no setup.
    StartAfresh();
    RegisterScenes();
    if (!engine::SceneManager::IsRegistered(h.scene)) {
        Refuse(settings, kSceneLine, "no scene is named '" + h.scene + "'");
        return kReplayFileStatus;
    }
    // The run's store stays in memory, holding only the level the recording started on.
    options.persistentPrefs = false;
    engine::Prefs::SetInt(LevelManager::CurrentLevelKey, h.level);
    // F2 opens the panel over the game only where it is offered: as the recording had it.
    DebugPanel::SetAvailable(h.debugPanel);
    options.startScene = h.scene;
    options.width = h.width;
    options.height = h.height;
    options.fullscreen = false;
    // Bounds the run to the recorded length, which makes the two closing hashes comparable.
    options.frames = replay.endFrame;
    options.lockstep = true;
    options.speed = settings.speed;
    // The closure owns the converted frames, so the source it makes does not depend on how long
    // replay lives.
    options.inputSource = [frames = ReplayFile::ToRecordedInput(replay)] {
        return std::make_unique<engine::RecordedInput>(frames);
    };
    MainSceneExtras extras(settings.reportLevels, !options.headless);
    if (auto failed = engine::Application::Start(options)) return *failed;
    const uint64_t hash = StepToEnd(settings.hashEvery);
    const int played = engine::Application::FramesRun();
    int status = engine::Application::Finish();
    // Hashes are compared only when the full length was played. A replay of 600 frames stopped at
    // 200 is in another state by nature, so it returns the status from Finish and not the parted
    // one.
    if (played == replay.endFrame && hash != replay.endHash) {
        std::fprintf(
            stderr,
            "ragdoll-duel: --replay %s: the run parted from its recording: its end state hashes to %s, "
            "the recording's to %s (--hash-every on both finds the first frame apart)\n",
            settings.file.string().c_str(), ReplayFile::HashText(hash).c_str(),
            ReplayFile::HashText(replay.endHash).c_str());
        return kReplayPartedStatus;
    }
    return status;
}

}  // namespace content
