#pragma once
// The frame, in this order:
//   1. platform events (input, pause, focus, quit)
//   2. fixed steps: scaled time accumulates; per full fixed step, FixedUpdate, then the physics
//      step with its contact and trigger hooks
//   3. Start of new behaviours, then Update
//   4. routines resume; tweens and delayed calls advance
//   5. LateUpdate
//   6. objects destroyed this frame are removed; a requested scene load happens
//   7. render

#include <vector>

namespace engine {

class EngineSystem;

class FrameLoop {
public:
    // Runs one frame that took `realDeltaSeconds` of real time.
    static void Step(double realDeltaSeconds);
    static bool InFrame();

    static void AddSystem(EngineSystem* system);
    static void RemoveSystem(EngineSystem* system);
    static const std::vector<EngineSystem*>& Systems();

    // A fresh start: unloads every scene, stops routines, resets time and every system. Scene
    // registrations stay.
    static void ResetAll();
};

}  // namespace engine
