// Cost of the tweening library's update: live float tweens, live sequences, and the creation and
// kill of delayed calls. The reference is a bare loop doing the same eased writes through
// std::function setters, measured in the same run. Heap allocations are counted by replacing the
// global operator new in this program only.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace {
std::atomic<long> g_allocations{0};
}

// The replacements pair malloc with free; the compiler cannot see that they belong together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

void BM_LiveFloatTweens(benchmark::State& state) {
    Tween::KillAll();
    StartFloatTweens();
    Tween::ManualUpdate(kFrame, kFrame);  // start-up
    for (auto _ : state) Tween::ManualUpdate(kFrame, kFrame);
    state.counters["ns_per_tween"] = benchmark::Counter(double(kTweens), benchmark::Counter::kIsIterationInvariantRate |
                                                                             benchmark::Counter::kInvert);
    Tween::KillAll();
    Tween::ManualUpdate(0, 0);
}
BENCHMARK(BM_LiveFloatTweens)->Unit(benchmark::kMicrosecond);

void BM_LiveSequences(benchmark::State& state) {
    Tween::KillAll();
    StartSequences();
    Tween::ManualUpdate(kFrame, kFrame);
    for (auto _ : state) Tween::ManualUpdate(kFrame, kFrame);
    state.counters["ns_per_sequence"] = benchmark::Counter(
        double(kSequences), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Tween::KillAll();
    Tween::ManualUpdate(0, 0);
}
BENCHMARK(BM_LiveSequences)->Unit(benchmark::kMicrosecond);

void BM_DelayedCallsCreateAndKill(benchmark::State& state) {
    Tween::KillAll();
    Tween::ManualUpdate(0, 0);
    std::vector<Tween> handles(kTweens);
    int fired = 0;
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) handles[size_t(i)] = Tween::DelayedCall(1.0f, [&fired] { ++fired; });
        for (Tween& t : handles) t.Kill();
        Tween::ManualUpdate(kFrame, kFrame);  // frees them
    }
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_DelayedCallsCreateAndKill)->Unit(benchmark::kMicrosecond);

// The same eased writes without any tween bookkeeping.
void BM_BareLoopReference(benchmark::State& state) {
    std::vector<std::function<void(float)>> setters;
    for (int i = 0; i < kTweens; ++i) {
        float* v = &g_values[size_t(i)];
        setters.emplace_back([v](float x) { *v = x; });
    }
    std::vector<float> elapsed(kTweens, 0);
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            float& e = elapsed[size_t(i)];
            e += kFrame;
            if (e > 1) e -= 1;
            setters[size_t(i)](EvaluateEase(Ease::OutQuad, e) * 2.0f);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareLoopReference)->Unit(benchmark::kMicrosecond);

// Measured directly for the figure lines: the mean of many updates.
template <class F>
double NanosecondsPerCall(F&& f, int calls) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / calls;
}

void PrintFigures() {
    constexpr int kUpdates = 2000;
    Tween::KillAll();
    Tween::ManualUpdate(0, 0);

    StartFloatTweens();
    Tween::ManualUpdate(kFrame, kFrame);
    const long before = g_allocations.load();
    const double tweenUpdate = NanosecondsPerCall([] { Tween::ManualUpdate(kFrame, kFrame); }, kUpdates);
    const double idleAllocs = double(g_allocations.load() - before) / kUpdates;
    Tween::KillAll();
    Tween::ManualUpdate(0, 0);

    StartSequences();
    Tween::ManualUpdate(kFrame, kFrame);
    const long beforeSeq = g_allocations.load();
    const double sequenceUpdate = NanosecondsPerCall([] { Tween::ManualUpdate(kFrame, kFrame); }, kUpdates);
    const double seqAllocs = double(g_allocations.load() - beforeSeq) / kUpdates;
    Tween::KillAll();
    Tween::ManualUpdate(0, 0);

    std::vector<Tween> handles(kTweens);
    const double createKill = NanosecondsPerCall(
        [&] {
            for (int i = 0; i < kTweens; ++i) handles[size_t(i)] = Tween::DelayedCall(1.0f, [] {});
            for (Tween& t : handles) t.Kill();
            Tween::ManualUpdate(kFrame, kFrame);
        },
        50);

    std::vector<std::function<void(float)>> setters;
    for (int i = 0; i < kTweens; ++i) {
        float* v = &g_values[size_t(i)];
        setters.emplace_back([v](float x) { *v = x; });
    }
    std::vector<float> elapsed(kTweens, 0);
    const double bare = NanosecondsPerCall(
        [&] {
            for (int i = 0; i < kTweens; ++i) {
                float& e = elapsed[size_t(i)];
                e += kFrame;
                if (e > 1) e -= 1;
                setters[size_t(i)](EvaluateEase(Ease::OutQuad, e) * 2.0f);
            }
            benchmark::ClobberMemory();
        },
        kUpdates);

    std::printf("figure tween.ns_per_live_tween %.2f ns\n", tweenUpdate / kTweens);
    std::printf("figure tween.ns_per_live_sequence %.2f ns\n", sequenceUpdate / kSequences);
    std::printf("figure tween.allocs_per_idle_update %.2f allocations\n", idleAllocs + seqAllocs);
    std::printf("figure tween.ns_per_delayed_call_create_and_kill %.2f ns\n", createKill / kTweens);
    std::printf("figure tween.ratio_to_bare_eased_loop %.2f x\n", tweenUpdate / bare);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintFigures();
    return 0;
}
