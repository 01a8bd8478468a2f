#include "engine/app/Application.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/packages/BrowserVibration.h"
#include "engine/prefs/BrowserStorage.h"
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"
#include "engine/log/Log.h"
#include "engine/packages/Haptics.h"
#include "engine/packages/SdlRumbleHaptics.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlBackend.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
struct AppState {
    AppOptions options;
    std::filesystem::path dataPath;
    bool quitRequested = false;
    bool paused = false;  // minimised or sent to the background
    bool running = false;
    int frame = 0;
    VirtualClock* virtualClock = nullptr;  // set on headless and lockstep runs
    SdlBackend* window = nullptr;          // owned by the render system
    // Watching input from elsewhere in a window: held by Space, one frame at a time by the right arrow.
    bool watching = false;
    bool held = false;
    bool stepOnce = false;
    double lastFrameAt = 0;
    // When the current frame's slot begins, in the clock's real seconds; used by windowed runs.
    double deadline = 0;
};
AppState& A() {
    static AppState state;
    return state;
}

// A target of 50 gives 0.02 seconds; zero or a negative target falls back to 60 frames per second.
double FrameSeconds() {
    int fps = Time::targetFrameRate();
    return 1.0 / (fps > 0 ? fps : 60);
}

void SetPaused(bool paused) {
    AppState& app = A();
    // Several platform events can report the same change, such as hidden and minimised, so repeats
    // stop here and the world hears of each change once.
    if (app.paused == paused) return;
    app.paused = paused;
    World::Get().SendApplicationPause(paused);
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Window and lifecycle events from SDL, mapped to the engine's notifications.
void OnPlatformEvent(const SDL_Event& e, SdlBackend& backend) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            Application::Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    World::Get().SendApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Keys and fingers held while focus goes elsewhere would never see their release.
                    // Input played from elsewhere releases only where it was recorded to.
                    if (!A().watching) InputSystem::Get().ReleaseAll();
                    World::Get().SendApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    backend.RefreshSize();
                    Screen::SetSize(backend.width(), backend.height());
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    Application::Quit();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// The window's events while it shows input from elsewhere: its pointer and keys do not play, they
// watch.
void PumpWatchEvents(SdlBackend& backend) {
    AppState& app = A();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_KEYDOWN:
                if (e.key.repeat && e.key.keysym.sym != SDLK_RIGHT) break;
                if (e.key.keysym.sym == SDLK_SPACE) app.held = !app.held;
                if (e.key.keysym.sym == SDLK_RIGHT && app.held) app.stepOnce = true;
                if (e.key.keysym.sym == SDLK_ESCAPE) Application::Quit();
                break;
            case SDL_KEYUP:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEWHEEL:
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                break;
            default:
                OnPlatformEvent(e, backend);
                break;
        }
    }
}

// Sleeps until the next frame's slot on the wall clock; a frame that ran long moves the slots on
// instead of rushing to catch up.
void WaitForSlot(double slotSeconds) {
    AppState& app = A();
    app.deadline += slotSeconds;
    if (double now = WallSeconds(); app.deadline > now)
        std::this_thread::sleep_for(std::chrono::duration<double>(app.deadline - now));
    else if (now - app.deadline > 0.1)
        app.deadline = now;
}

// Draws the state the run ended with into an offscreen surface: the same picture with or
// without a window.
bool SaveScreenshot(const std::filesystem::path& path, int width, int height) {
    // A failure is reported and returned instead of thrown, so Finish can still complete its
    // teardown.
    try {
        auto offscreen = SdlBackend::CreateOffscreen(width, height);
        RenderSystem::Get().RenderFrame(*offscreen);
        if (!offscreen->SavePng(path)) return false;
        Log::Info("APP: screenshot saved to " + path.string());
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ragdoll-duel: cannot take the screenshot: %s\n", e.what());
        return false;
    }
}
}  // namespace

void Application::Quit() {
    // The current frame still runs to its end; the next Step returns false.
    A().quitRequested = true;
}
bool Application::IsQuitRequested() {
    return A().quitRequested;
}
const std::filesystem::path& Application::persistentDataPath() {
    return A().dataPath;
}
const AppOptions& Application::options() {
    return A().options;
}

int Application::Run(const AppOptions& options) {
    if (auto failed = Start(options)) return *failed;
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: one frame per animation frame, paced by the display. This call
    // does not return; the page goes on running the frames after main has gone.
    emscripten_set_main_loop(
        [] {
            if (StepUnpaced()) return;
            emscripten_cancel_main_loop();
            Finish();
        },
        0, true);
#endif
    while (Step()) {
    }
    return Finish();
}

bool Application::IsRunning() {
    return A().running;
}
int Application::FramesRun() {
    return A().frame;
}

std::optional<int> Application::Start(const AppOptions& options) {
    AppState& app = A();
    if (app.running) Finish();
    app.options = options;
    app.quitRequested = false;
    app.paused = false;
    app.frame = 0;
    app.virtualClock = nullptr;
    app.window = nullptr;
    app.watching = false;
    app.held = false;
    app.stepOnce = false;

    // Input first, so its state is fresh when the UI reads pointer events in the same step.
    InputSystem::Get();
    EventSystem::Get();
    RenderSystem::Get();

    std::unique_ptr<SdlBackend> window;
    if (!options.headless) {
        try {
            window =
                SdlBackend::OpenWindow({"Ragdoll Duel", options.width, options.height, options.fullscreen});
        } catch (const SdlBackendError& e) {
            std::fprintf(stderr,
                         "ragdoll-duel: %s.\n"
                         "To play without a window (no display needed), run it headless, for example\n"
                         "  ragdoll-duel --headless --frames 600\n"
                         "  ragdoll-duel --headless --frames 60 --screenshot frame.png\n",
                         e.what());
            return 2;
        } catch (const FontNotFoundError& e) {
            std::fprintf(stderr, "ragdoll-duel: %s\n", e.what());
            return 5;
        }
    }

    // The device is opened once per windowed run; a headless run stays silent and touches none.
    if (!options.headless) Audio::OpenDevice();
    std::string audioError;
    if (options.audioFile && !Audio::StartRecording(*options.audioFile, audioError)) {
        std::fprintf(stderr, "ragdoll-duel: --audio-file: %s\n", audioError.c_str());
        Audio::CloseDevice();
        return 7;
    }
    auto stopAudio = [] {
        std::string ignored;
        Audio::StopRecording(ignored);
        Audio::CloseDevice();
    };

#ifdef __EMSCRIPTEN__
    if (options.persistentPrefs) BrowserStorage::KeepPrefs();
#endif
    try {
        app.dataPath = Prefs::ResolveDataDir(options.dataDir);
        if (options.persistentPrefs) Prefs::Open(app.dataPath);
    } catch (const PrefsError& e) {
        std::fprintf(stderr, "ragdoll-duel: %s\n", e.what());
        stopAudio();
        return 3;
    }

    if (options.headless || options.lockstep) {
        // The virtual clock: every frame is exactly one target frame long.
        auto clock = std::make_unique<VirtualClock>(
            std::chrono::time_point_cast<UtcTime::duration>(std::chrono::system_clock::now()));
        app.virtualClock = clock.get();
        Clock::Install(std::move(clock));
    } else {
        Clock::Install(std::make_unique<RealClock>());
    }
    if (options.headless) {
        Screen::SetSize(options.width, options.height);
    } else {
        SdlBackend& backend = *window;
        app.window = &backend;
        app.watching = bool(options.inputSource);
        if (!app.watching)
            InputSystem::Get().SetSource(std::make_unique<SdlInputSource>(
                [&backend](const SDL_Event& e) { OnPlatformEvent(e, backend); }));
        RenderSystem::Get().SetBackend(std::move(window));
#ifdef __EMSCRIPTEN__
        Haptics::SetBackend(std::make_unique<BrowserVibration>());
#else
        Haptics::SetBackend(std::make_unique<SdlRumbleHaptics>());
#endif
    }
    if (options.inputSource) InputSystem::Get().SetSource(options.inputSource());
    InputSystem::Get().SetSink(options.inputSink);
    Time::Reset();

    if (!SceneManager::LoadScene(options.startScene)) {
        stopAudio();
        FrameLoop::ResetAll();
        Prefs::Close();
        return 4;
    }

    app.lastFrameAt = Clock::Current().RealSeconds();
    app.deadline = app.virtualClock ? WallSeconds() : app.lastFrameAt;
    app.running = true;
    return std::nullopt;
}

bool Application::Step() {
    AppState& app = A();
    if (!CanRunFrame()) return false;
    if (app.virtualClock && app.window) {
        if (app.watching) {
            PumpWatchEvents(*app.window);
            if (app.quitRequested) return false;
            if (app.held && !app.stepOnce) {
                WaitForSlot(FrameSeconds());
                return true;
            }
            app.stepOnce = false;
        }
        WaitForSlot(FrameSeconds() / (app.options.speed > 0 ? app.options.speed : 1.0));
    }
    if (app.virtualClock) {
        ++app.frame;
        double dt = FrameSeconds();
        app.virtualClock->Advance(dt);
        FrameLoop::Step(dt);
        return true;
    }
    // Real time: wait for the next frame's slot; a frame that ran long moves the slots on
    // instead of rushing to catch up.
    // "As fast as possible" (-1) still paces at 60, so a window never spins a core flat out.
    Clock& clock = Clock::Current();
    app.deadline += FrameSeconds();
    if (double now = clock.RealSeconds(); app.deadline > now)
        std::this_thread::sleep_for(std::chrono::duration<double>(app.deadline - now));
    else if (now - app.deadline > 0.1)
        app.deadline = now;
    RunRealTimeFrame();
    return true;
}

bool Application::StepUnpaced() {
    if (A().virtualClock) return Step();  // a virtual frame never waits
    if (!CanRunFrame()) return false;
    RunRealTimeFrame();
    return true;
}

bool Application::CanRunFrame() {
    const AppState& app = A();
    if (!app.running || app.quitRequested) return false;
    return app.options.frames < 0 || app.frame < app.options.frames;
}

void Application::RunRealTimeFrame() {
    AppState& app = A();
    ++app.frame;
    double now = Clock::Current().RealSeconds();
    FrameLoop::Step(now - app.lastFrameAt);
    app.lastFrameAt = now;
}

int Application::Finish() {
    AppState& app = A();
    if (!app.running) return 0;
    int status = 0;
    if (app.options.screenshot && !SaveScreenshot(*app.options.screenshot, Screen::width(), Screen::height()))
        status = 6;
    std::string audioError;
    if (!Audio::StopRecording(audioError)) {
        std::fprintf(stderr, "ragdoll-duel: --audio-file: %s\n", audioError.c_str());
        status = 7;
    }
    Audio::CloseDevice();

    World::Get().SendApplicationQuit();
    Prefs::Save();
    FrameLoop::ResetAll();
    Prefs::Close();
    Prefs::SetCommitListener(nullptr);
    app.running = false;
    app.virtualClock = nullptr;
    app.window = nullptr;
    return status;
}

}  // namespace engine
