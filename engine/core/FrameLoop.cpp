#include "engine/core/FrameLoop.h"

#include <algorithm>

#include "engine/core/EngineSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
struct LoopState {
    std::vector<EngineSystem*> systems;
    bool inFrame = false;
};
LoopState& L() {
    static LoopState state;
    return state;
}
}  // namespace

bool FrameLoop::InFrame() { return L().inFrame; }

void FrameLoop::AddSystem(EngineSystem* system) {
    auto& systems = L().systems;
    if (std::find(systems.begin(), systems.end(), system) == systems.end()) systems.push_back(system);
}

void FrameLoop::RemoveSystem(EngineSystem* system) { std::erase(L().systems, system); }

const std::vector<EngineSystem*>& FrameLoop::Systems() { return L().systems; }

void FrameLoop::Step(double realDeltaSeconds) {
    LoopState& loop = L();
    World& world = World::Get();
    Time::State& t = Time::s;
    loop.inFrame = true;
    // Systems may register others while the frame runs; walk by index over a fixed count.
    auto forSystems = [&loop](auto&& call) {
        const size_t n = loop.systems.size();
        for (size_t i = 0; i < n && i < loop.systems.size(); ++i) call(*loop.systems[i]);
    };

    // 1. Platform events.
    forSystems([](EngineSystem& s) { s.OnPlatformEvents(); });

    // The totals, in double, are the exact sums of the float deltas the frames hand out.
    const float unscaled = float(realDeltaSeconds);
    t.unscaledDeltaTime = unscaled;
    t.deltaTime = std::min(unscaled, t.maximumDeltaTime) * t.timeScale;
    t.unscaledTime += unscaled;
    t.time += t.deltaTime;
    ++t.frameCount;

    // 2. Fixed steps catch up with scaled time. What is left to catch up is read off the two
    // totals themselves, so the fixed-step time cannot wander away from the frame's time.
    world.RunPendingStarts();
    while (t.fixedDeltaTime > 0 && t.time - t.fixedTime >= t.fixedDeltaTime - Time::kRoundingSlack) {
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        world.RunFixedUpdate();
        forSystems([](EngineSystem& s) { s.OnFixedStep(); });
        t.inFixedStep = false;
    }

    // 3. Start, then Update.
    world.RunPendingStarts();
    world.RunUpdate();

    // 4. Routines, tweens and delayed calls.
    world.routines().ResumeAll();
    forSystems([](EngineSystem& s) { s.OnAfterUpdate(); });

    // 5. LateUpdate.
    world.RunLateUpdate();

    // 6. Destruction and scene switches.
    world.ProcessDestroyQueue();
    loop.inFrame = false;
    SceneManager::ApplyPendingLoad();
    forSystems([](EngineSystem& s) { s.OnEndOfFrame(); });

    // 7. Render.
    forSystems([](EngineSystem& s) { s.OnRender(); });
}

void FrameLoop::ResetAll() {
    LoopState& loop = L();
    SceneManager::UnloadAll();
    World::Get().Clear();
    for (EngineSystem* s : loop.systems) s->OnReset();
    loop.inFrame = false;
    Time::Reset();
}

}  // namespace engine
