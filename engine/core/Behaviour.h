#pragma once
// Behaviour: a component with an enabled flag and the lifecycle hooks the scene calls.
//
// Hooks, all empty by default, for objects that live in a loaded scene:
// - Awake: once, when the object is first active in the hierarchy (also for a disabled behaviour);
//   for objects built with a scene, only after the whole scene is built.
// - OnEnable / OnDisable: each time the behaviour becomes active and enabled, or stops being so.
// - Start: once, before the first FixedUpdate or Update, for an enabled behaviour.
// - FixedUpdate: every fixed step, before the physics step; the contact and trigger hooks follow
//   the step.
// - Update, LateUpdate: every frame, around routines and tweens (see FrameLoop).
// - OnDestroy: once, when the behaviour is removed, if Awake ran.
// - OnApplicationPause, OnApplicationFocus, OnApplicationQuit: platform notifications.
// Only active and enabled behaviours get the per-frame, contact and platform hooks.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

namespace engine {

class Collision;
class Collider;

class Behaviour : public Component {
public:
    Behaviour* AsBehaviour() override { return this; }
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return _enabledCalled; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // A destroyed copy that Reuse (World.h) brings back lives again as a fresh copy: drop the
    // run-time state its last life left, keeping the storage. Called before its Awake.
    virtual void OnReuse() {}
    // A copy made ahead of its use for Reuse (KeepCopies, at a load): take now the storage its
    // first life would take, so that life allocates nothing. No other hook has run on it.
    virtual void ReserveStorage() {}

    // Lower runs earlier: Awake, OnEnable, Start and the per-frame hooks follow this order first,
    // then the order in which behaviours were added.
    virtual int ExecutionOrder() const { return 0; }

    // Runs the routine at once up to its first wait; it then resumes once per frame until it ends,
    // is stopped, or this behaviour is destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    bool IsAwake() const { return _awoken; }
    bool IsStarted() const { return _started; }

public:
    ~Behaviour() override;

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), _enabled(other._enabled) {}

private:
    friend class World;
    bool _enabled = true;
    bool _awoken = false;
    // The frame hooks the world lists this behaviour under, noted when it is listed: the type's
    // own answer cannot be asked for while it is being destroyed.
    unsigned _frameHooks = 0;
    bool _started = false;
    bool _enabledCalled = false;
    bool _destroyed = false;
    int _listIndex = -1;
};

}  // namespace engine
