// Engine core costs: one frame of 1,000 updating behaviours on the virtual clock, raising an
// event with 10 subscribers, resolving one Ref over and over, and resolving a million Refs to a
// million objects in shuffled order (the registry read misses the cache, as in a large scene).
#include <benchmark/benchmark.h>

#include "bench/Figures.h"

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Trivial : public engine::Behaviour {
    ENGINE_COMPONENT(Trivial)
    void Update() override { ++updates; }
    int updates = 0;
};

// Installs a new virtual clock, then resets the frame loop. The reference is taken before
// ownership moves to Clock; moving the unique_ptr leaves the clock object where it is, so callers
// can advance it while it stays installed.
engine::VirtualClock& FreshEngine() {
    auto clock = std::make_unique<engine::VirtualClock>();
    engine::VirtualClock& ref = *clock;
    engine::Clock::Install(std::move(clock));
    engine::FrameLoop::ResetAll();
    return ref;
}

void FrameWith1000Behaviours(benchmark::State& state) {
    engine::VirtualClock& clock = FreshEngine();
    engine::SceneManager::RegisterScene("bench", [](engine::Scene& scene) {
        for (int i = 0; i < 1000; ++i) scene.CreateObject("b").AddComponent<Trivial>();
    });
    engine::SceneManager::LoadScene("bench");
    clock.Advance(kFrame);
    // Run once outside the timed loop, so that the one-off start-up work is not counted.
    engine::FrameLoop::Step(kFrame);  // the Start hooks
    for (auto _ : state) {
        // The clock moves by the same amount the step is given, keeping virtual time and frame
        // time together.
        clock.Advance(kFrame);
        engine::FrameLoop::Step(kFrame);
    }
    engine::FrameLoop::ResetAll();
}
// The figure is reported in this unit, so it must agree with the "us" in main's format.
BENCHMARK(FrameWith1000Behaviours)->Unit(benchmark::kMicrosecond);

void RaiseEventWith10Subscribers(benchmark::State& state) {
    engine::Event<int> event;
    int sum = 0;
    for (int i = 0; i < 10; ++i) event.Subscribe([&sum](int v) { sum += v; });
    for (auto _ : state) {
        event.Raise(1);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(RaiseEventWith10Subscribers);

void ResolveRef(benchmark::State& state) {
    FreshEngine();
    engine::SceneManager::RegisterScene("bench", [](engine::Scene& scene) { scene.CreateObject("target"); });
    engine::SceneManager::LoadScene("bench");
    engine::Ref<engine::GameObject> ref(engine::GameObject::Find("target"));
    for (auto _ : state) {
        // Makes the compiler assume `ref` may have changed, so it cannot resolve it once and reuse
        // the answer for every iteration.
        benchmark::DoNotOptimize(ref);
        benchmark::DoNotOptimize(ref.Get());
    }
    engine::FrameLoop::ResetAll();
}
BENCHMARK(ResolveRef);

// One iteration resolves all million Refs, so its time in milliseconds is nanoseconds per Ref.
void ResolveMillionRefsShuffled(benchmark::State& state) {
    constexpr int kObjects = 1'000'000;
    std::vector<std::unique_ptr<engine::Object>> objects;
    objects.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) objects.push_back(std::make_unique<engine::Object>());
    std::vector<engine::Ref<engine::Object>> refs;
    refs.reserve(kObjects);
    for (const auto& object : objects) refs.emplace_back(object.get());
    // A fixed seed gives the same shuffled order on each run of the program.
    std::shuffle(refs.begin(), refs.end(), std::mt19937(17));
    for (auto _ : state) {
        int live = 0;
        // Counting the live objects makes every lookup's result matter; all objects outlive the
        // loop, so the count reaches 1,000,000.
        for (const auto& ref : refs) live += ref.Get() != nullptr;
        benchmark::DoNotOptimize(live);
    }
}
// Milliseconds over a million Refs read as nanoseconds per Ref: 3 ms is 3 ns each. Changing
// kObjects or the unit breaks that reading.
BENCHMARK(ResolveMillionRefsShuffled)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Each first string must equal the registered function's name. A name with no result, such as
    // one filtered out on the command line, is skipped without a message.
    return bench::RunAndPrintFigures(argc, argv, {
        {"FrameWith1000Behaviours", "core.frame_us_1000_behaviours %.2f us\n"},
        {"RaiseEventWith10Subscribers", "core.event_raise_ns %.1f ns\n"},
        {"ResolveRef", "core.ref_resolve_ns %.2f ns\n"},
        {"ResolveMillionRefsShuffled", "core.ref_resolve_ns_1m %.2f ns\n"},
    });
}
