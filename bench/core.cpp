// Engine core costs: one frame of 1,000 updating behaviours on the virtual clock, raising an
// event with 10 subscribers, and resolving a Ref.
#include <benchmark/benchmark.h>

#include "bench/Figures.h"

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace {

// Used for both the clock's advance and the step, so the two agree on the frame's length.
constexpr double kFrame = 1.0 / 60.0;

// Does next to nothing in Update, so the measured frame is mostly the engine's own work of calling
// 1,000 behaviours.
class Trivial : public engine::Behaviour {
    ENGINE_COMPONENT(Trivial)
    void Update() override { ++updates; }
    int updates = 0;
};

// The reference is taken before ownership moves to Clock, and lets the caller advance the
// installed clock by hand. It must not be used once another clock replaces this one.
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
    // This first frame stays outside the timed loop, so one-off start work does not enter the
    // mean.
    clock.Advance(kFrame);
    engine::FrameLoop::Step(kFrame);  // the Start hooks
    for (auto _ : state) {
        clock.Advance(kFrame);
        engine::FrameLoop::Step(kFrame);
    }
    engine::FrameLoop::ResetAll();
}
// The reporter keeps times in the run's own unit, so this must match the "us" in the figure line's
// format.
BENCHMARK(FrameWith1000Behaviours)->Unit(benchmark::kMicrosecond);

void RaiseEventWith10Subscribers(benchmark::State& state) {
    engine::Event<int> event;
    int sum = 0;
    // Each raise with 1 adds 10 to `sum`, one per subscriber.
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
        // Makes the compiler assume `ref` may have changed, so Get runs in every iteration instead
        // of once before the loop.
        benchmark::DoNotOptimize(ref);
        benchmark::DoNotOptimize(ref.Get());
    }
    engine::FrameLoop::ResetAll();
}
BENCHMARK(ResolveRef);

}  // namespace

int main(int argc, char** argv) {
    // Each name must equal the benchmark's registered name, as a figure without a match is skipped
    // silently. Each format takes exactly one double.
    return bench::RunAndPrintFigures(argc, argv, {
        {"FrameWith1000Behaviours", "core.frame_us_1000_behaviours %.2f us\n"},
        {"RaiseEventWith10Subscribers", "core.event_raise_ns %.1f ns\n"},
        {"ResolveRef", "core.ref_resolve_ns %.2f ns\n"},
    });
}
