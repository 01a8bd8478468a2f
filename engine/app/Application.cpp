#include "engine/app/Application.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
struct AppState {
    AppOptions options;
    std::filesystem::path dataPath;
    bool quitRequested = false;
};
AppState& A() {
    static AppState state;
    return state;
}

double FrameSeconds() {
    int fps = Time::targetFrameRate();
    return 1.0 / (fps > 0 ? fps : 60);
}
}  // namespace

void Application::Quit() { A().quitRequested = true; }
bool Application::IsQuitRequested() { return A().quitRequested; }
const std::filesystem::path& Application::persistentDataPath() { return A().dataPath; }
const AppOptions& Application::options() { return A().options; }

int Application::Run(const AppOptions& options) {
    AppState& app = A();
    app.options = options;
    app.quitRequested = false;

    if (!options.headless) {
        std::fprintf(stderr,
                     "ragdoll-duel: this build has no window yet; run it headless, for example\n"
                     "  ragdoll-duel --headless --frames 600\n");
        return 2;
    }

    try {
        app.dataPath = Prefs::ResolveDataDir(options.dataDir);
        Prefs::Open(app.dataPath);
    } catch (const PrefsError& e) {
        std::fprintf(stderr, "ragdoll-duel: %s\n", e.what());
        return 3;
    }

    // Headless runs use the virtual clock: every frame is exactly one target frame long.
    Clock::Install(std::make_unique<VirtualClock>(std::chrono::time_point_cast<UtcTime::duration>(
        std::chrono::system_clock::now())));
    auto& clock = static_cast<VirtualClock&>(Clock::Current());
    Time::Reset();

    if (!SceneManager::LoadScene(options.startScene)) {
        Prefs::Close();
        return 4;
    }
    for (int frame = 0; !app.quitRequested && (options.frames < 0 || frame < options.frames); ++frame) {
        double dt = FrameSeconds();
        clock.Advance(dt);
        FrameLoop::Step(dt);
    }

    World::Get().SendApplicationQuit();
    Prefs::Save();
    FrameLoop::ResetAll();
    Prefs::Close();
    return 0;
}

}  // namespace engine
