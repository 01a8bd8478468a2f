#pragma once
// An engine module that takes part in the frame (physics, tweens, input, rendering). Systems are
// registered with the frame loop, which calls them at their points of the frame order.

namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // 1. Platform events and input state.
    virtual void OnPlatformEvents() {}
    // 2. After the fixed updates of one fixed step: the physics step and its contact hooks.
    virtual void OnFixedStep() {}
    // 4. After updates and routines: tweens and delayed calls.
    virtual void OnAfterUpdate() {}
    // 6. After the objects destroyed this frame are gone.
    virtual void OnEndOfFrame() {}
    // 7. Drawing.
    virtual void OnRender() {}
    // A fresh start (tests, a new run): drop all state.
    virtual void OnReset() {}
};

}  // namespace engine
