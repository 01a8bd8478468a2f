// The cost of drawing one 540 x 960 frame in software, offscreen: the showcase scene (two
// fighter-like figures of 15 primitives each, the game's sky, skyline and arena blocks, about 100
// live particles, two trails, an aiming arrow, world text and a HUD), every shape with smooth
// edges. Also at 1080 x 1920, where the edges (and the filled area) grow with the resolution.
// Reference: the same back end clearing an empty frame.
// Then the duel's end screens at 540 x 960: the win pop-up of level index 1 (seed 1) and the loss
// pop-up of the idle player on the same level, each frame of them drawn offscreen while the game
// runs headless as the autoplay plays it; the figure is the 95th percentile of those frames.
// RENDER_END_SCREENS_PNG=<folder> also saves the middle frame of each screen there. The end screens
// are timed twice: with the raster's bands of rows shared by its threads, and on one thread.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/DuelStart.h"
#include "bench/Figures.h"
#include "engine/app/Application.h"
#include "game/flow/UIController.h"
#include "content/scenes/ShowcaseScene.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RowBands.h"
#include "engine/render/SdlBackend.h"
#include "engine/time/Clock.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Loads the showcase and runs a second of frames, so particles and trails are in full flow.
void PrepareScene() {
    Log::SetConsoleEnabled(false);
    auto clock = std::make_unique<VirtualClock>();
    VirtualClock* c = clock.get();
    Clock::Install(std::move(clock));
    FrameLoop::ResetAll();
    SceneManager::RegisterScene(content::kShowcaseScene, content::BuildShowcaseScene);
    SceneManager::LoadScene(content::kShowcaseScene);
    for (int i = 0; i < 60; ++i) {
        c->Advance(kFrame);
        FrameLoop::Step(kFrame);
    }
}

void BM_ShowcaseFrame(benchmark::State& state) {
    PrepareScene();
    auto offscreen = SdlBackend::CreateOffscreen(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) RenderSystem::Get().RenderFrame(*offscreen);
    state.counters["particles"] = double(FindObjectOfType<ParticleSystem>()->particleCount());
}
BENCHMARK(BM_ShowcaseFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_ClearOnlyReference(benchmark::State& state) {
    FrameLoop::ResetAll();
    auto offscreen = SdlBackend::CreateOffscreen(540, 960);
    for (auto _ : state) RenderSystem::Get().RenderFrame(*offscreen);
}
BENCHMARK(BM_ClearOnlyReference)->Unit(benchmark::kMillisecond);

template <class F>
double MillisecondsPerCall(F&& f, int calls) {
    return bench::SecondsPerCall(f, calls) * 1e3;
}

// Milliseconds of each drawn frame of one end screen; the middle one is saved to `png` if given.
void TimeEndScreen(bool idle, std::vector<double>& frames, const char* png) {
    using Clock = std::chrono::steady_clock;
    std::vector<AutoplayResult> results;
    if (!bench::StartDuel(1, 1, idle, &results, 1)) return;
    engine::GameObject* panel = nullptr;
    bool more = true;
    // Until the level's end screen shows: the win pop-up, or the loss one.
    for (int frame = 0; more && frame < 20000 && !panel; ++frame) {
        more = Application::Step();
        UIController* ui = UIController::Instance();
        engine::GameObject* shown = ui ? (idle ? ui->_gameOverPanel.Get() : ui->_levelUpPanel.Get()) : nullptr;
        if (!results.empty() && shown && shown->activeInHierarchy()) panel = shown;
    }
    auto offscreen = SdlBackend::CreateOffscreen(540, 960);
    // The screen stays up for a second of frames before the pilot presses its button.
    constexpr int kFrames = 55;
    for (int i = 0; panel && more && i < kFrames && panel->activeInHierarchy(); ++i) {
        const auto t0 = Clock::now();
        RenderSystem::Get().RenderFrame(*offscreen);
        frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (png && i == kFrames / 2) offscreen->SavePng(png);
        more = Application::Step();
    }
    Application::Finish();
}

double EndScreensP95(const char* label) {
    const char* folder = std::getenv("RENDER_END_SCREENS_PNG");
    std::vector<double> frames;
    for (int round = 0; round < 4; ++round)
        for (bool idle : {false, true}) {
            const std::filesystem::path png =
                folder ? std::filesystem::path(folder) / (idle ? "loss.png" : "win.png") : std::filesystem::path();
            TimeEndScreen(idle, frames, folder && round == 0 ? png.c_str() : nullptr);
        }
    std::filesystem::remove_all(bench::DuelDataDir());
    if (frames.empty()) return 0;
    std::sort(frames.begin(), frames.end());
    std::printf("render: %zu end-screen frames%s, median %.3f ms, max %.3f ms\n", frames.size(), label,
                frames[frames.size() / 2], frames.back());
    return frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
}

void PrintFigures() {
    constexpr int kFrames = 300;
    PrepareScene();
    auto offscreen = SdlBackend::CreateOffscreen(540, 960);
    const int particles = FindObjectOfType<ParticleSystem>()->particleCount();
    const double frame = MillisecondsPerCall([&] { RenderSystem::Get().RenderFrame(*offscreen); }, kFrames);
    const int drawn = RenderSystem::Get().lastDrawCount();
    auto large = SdlBackend::CreateOffscreen(1080, 1920);
    const double frame1080 = MillisecondsPerCall([&] { RenderSystem::Get().RenderFrame(*large); }, kFrames);
    FrameLoop::ResetAll();
    auto empty = SdlBackend::CreateOffscreen(540, 960);
    const double clear = MillisecondsPerCall([&] { RenderSystem::Get().RenderFrame(*empty); }, kFrames);
    std::printf("render: %d renderers, %d live particles\n", drawn, particles);
    std::printf("figure render.ms_per_frame %.3f ms\n", frame);
    std::printf("figure render.ms_per_frame_1080 %.3f ms\n", frame1080);
    std::printf("figure render.ratio_to_clear_only %.2f x\n", frame / clear);
    std::printf("figure render.ms_per_frame_end_screens %.3f ms\n", EndScreensP95(""));
    // The same frames with every band of rows filled by the drawing thread alone.
    RowBands& bands = RowBands::Shared();
    const int threads = bands.threads();
    bands.SetThreads(1);
    const double oneThread = EndScreensP95(" on one thread");
    std::printf("figure render.ms_per_frame_end_screens_one_thread %.3f ms\n", oneThread);
    bands.SetThreads(threads);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;  // without colour, so every figure line starts at column 0
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintFigures();
    return 0;
}
