// Cost of the tweening library's update: live float tweens, live sequences, and the creation and
// kill of delayed calls. The reference is a bare loop doing the same eased writes through
// std::function setters, measured in the same run. Heap allocations are counted by replacing the
// global allocation functions in this program only (tests/support/CountingAllocator.h).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/Figures.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "tests/support/CountingAllocator.h"

using namespace engine;

namespace {

constexpr int kTweens = 10000;
constexpr int kSequences = 1000;
constexpr float kFrame = 1.0f / 60;

std::vector<float> g_values(kTweens);

void StartFloatTweens() {
    for (int i = 0; i < kTweens; ++i) {
        float* v = &g_values[size_t(i)];
        // Ever-looping so they stay live however long the benchmark runs.
        Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + float(i % 7), 1.0f + float(i % 5) * 0.1f)
            .SetLoops(-1, LoopType::Yoyo);
    }
}

void StartSequences() {
    for (int i = 0; i < kSequences; ++i) {
        float* a = &g_values[size_t(i) * 2];
        float* b = &g_values[size_t(i) * 2 + 1];
        Tween::Sequence()
            .Append(Tween::To([a] { return *a; }, [a](float x) { *a = x; }, 1.0f, 0.5f))
            .Join(Tween::To([b] { return *b; }, [b](float x) { *b = x; }, 2.0f, 0.25f).SetEase(Ease::OutBack))
            .AppendInterval(0.25f)
            .AppendCallback([a] { *a += 0.001f; })
            .SetLoops(-1, LoopType::Restart);
    }
}

void KillEverything() {
    Tween::KillAll();
    Tween::ManualUpdate(0, 0);  // frees them
}

void CreateAndKillDelayedCalls(std::vector<Tween>& handles) {
    for (Tween& h : handles) h = Tween::DelayedCall(1.0f, [] {});
    for (Tween& h : handles) h.Kill();
    Tween::ManualUpdate(kFrame, kFrame);
}

// The same eased writes as the float tweens, without any tween bookkeeping.
struct BareEasedLoop {
    BareEasedLoop() : elapsed(kTweens, 0) {
        for (float& v : g_values) setters.emplace_back([p = &v](float x) { *p = x; });
    }
    void Run() {
        for (size_t i = 0; i < setters.size(); ++i) {
            float& e = elapsed[i];
            e += kFrame;
            if (e > 1) e -= 1;
            setters[i](EvaluateEase(Ease::OutQuad, e) * 2.0f);
        }
        benchmark::ClobberMemory();
    }
    std::vector<std::function<void(float)>> setters;
    std::vector<float> elapsed;
};

void BM_LiveFloatTweens(benchmark::State& state) {
    KillEverything();
    StartFloatTweens();
    for (auto _ : state) Tween::ManualUpdate(kFrame, kFrame);
    state.counters["ns_per_tween"] = benchmark::Counter(
        double(kTweens), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    KillEverything();
}
BENCHMARK(BM_LiveFloatTweens)->Unit(benchmark::kMicrosecond);

void BM_LiveSequences(benchmark::State& state) {
    KillEverything();
    StartSequences();
    for (auto _ : state) Tween::ManualUpdate(kFrame, kFrame);
    state.counters["ns_per_sequence"] = benchmark::Counter(
        double(kSequences), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    KillEverything();
}
BENCHMARK(BM_LiveSequences)->Unit(benchmark::kMicrosecond);

void BM_DelayedCallsCreateAndKill(benchmark::State& state) {
    KillEverything();
    std::vector<Tween> handles(kTweens);
    for (auto _ : state) CreateAndKillDelayedCalls(handles);
}
BENCHMARK(BM_DelayedCallsCreateAndKill)->Unit(benchmark::kMicrosecond);

void BM_BareLoopReference(benchmark::State& state) {
    BareEasedLoop loop;
    for (auto _ : state) loop.Run();
}
BENCHMARK(BM_BareLoopReference)->Unit(benchmark::kMicrosecond);

// Measured directly for the figure lines: the mean of many calls.
template <class F>
double NanosecondsPerCall(F&& f, int calls) {
    return bench::SecondsPerCall(f, calls) * 1e9;
}

struct LiveUpdate {
    double nanoseconds;
    double allocations;
};

// Starts a set of live tweens, then times updates that create and finish nothing.
LiveUpdate MeasureLive(void (*start)(), int updates) {
    KillEverything();
    start();
    Tween::ManualUpdate(kFrame, kFrame);  // start-up reads the getters
    const long long before = counting_allocator::Allocations();
    const double ns = NanosecondsPerCall([] { Tween::ManualUpdate(kFrame, kFrame); }, updates);
    const double allocations = double(counting_allocator::Allocations() - before) / updates;
    KillEverything();
    return {ns, allocations};
}

void PrintFigures() {
    constexpr int kUpdates = 2000;
    const LiveUpdate tweens = MeasureLive(StartFloatTweens, kUpdates);
    const LiveUpdate sequences = MeasureLive(StartSequences, kUpdates);
    std::vector<Tween> handles(kTweens);
    const double createKill = NanosecondsPerCall([&] { CreateAndKillDelayedCalls(handles); }, 50);
    BareEasedLoop loop;
    const double bare = NanosecondsPerCall([&] { loop.Run(); }, kUpdates);

    std::printf("figure tween.ns_per_live_tween %.2f ns\n", tweens.nanoseconds / kTweens);
    std::printf("figure tween.ns_per_live_sequence %.2f ns\n", sequences.nanoseconds / kSequences);
    std::printf("figure tween.allocs_per_idle_update %.2f allocations\n", tweens.allocations + sequences.allocations);
    std::printf("figure tween.ns_per_delayed_call_create_and_kill %.2f ns\n", createKill / kTweens);
    std::printf("figure tween.ratio_to_bare_eased_loop %.2f x\n", tweens.nanoseconds / bare);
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
