// The cost of drawing one 540 x 960 frame in software, offscreen: the showcase scene (two
// fighter-like figures of 15 primitives each, the game's sky, skyline and arena blocks, about 100
// live particles, two trails, an aiming arrow, world text and a HUD), every shape with smooth
// edges. Also at 1080 x 1920, where the edges (and the filled area) grow with the resolution.
// Reference: the same back end clearing an empty frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "bench/BenchSupport.h"
#include "bench/Figures.h"
#include "content/scenes/ShowcaseScene.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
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
