#pragma once
// Animator: boolean parameters driving an AnimatorController's state graph.
//
// Parameters start at the controller's defaults when the animator wakes. Once per frame, after
// the other behaviours' updates, the animator takes at most one transition: the first, in the
// controller's order, that leaves the current state (or any state, to another state) whose
// conditions all hold and whose exit time has passed; `stateChanged(from, to)` is then raised.
// A disabled animator keeps its state and takes no transitions. Setting or reading a parameter
// the controller does not have logs a warning and does nothing (reads false).
//
// The animator also shows a pose: the current state's (AnimatorController::SetPose), reached from
// the pose shown before over the controller's blend time (eased at both ends) after each change.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Transient.h"

namespace engine {

class Animator : public Behaviour {
    ENGINE_COMPONENT(Animator)

    AnimatorControllerPtr controller;
    Event<const std::string&, const std::string&> stateChanged;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    const std::string& currentState() const { return _run->state; }
    bool IsInState(const std::string& name) const { return _run->state == name; }
    // Seconds of scaled time in the current state.
    float timeInState() const { return _run->timeInState; }
    // Evaluates the transitions now (the frame does it once per frame) and advances the pose blend.
    void Evaluate(float deltaTime);
    // The pose shown now (empty when no state has one).
    const Pose& currentPose() const;
    // Grows whenever currentPose changes, so that a follower can skip unchanged frames.
    unsigned poseVersion() const { return _run->poseVersion; }

    int ExecutionOrder() const override { return 1000; }
    void Awake() override;
    void Update() override;

private:
    struct Run {
        // In the controller's order; a handful, looked up by name several times a frame: a
        // walk that compares lengths first beats a tree's ordered string comparisons.
        std::vector<std::pair<std::string, bool>> parameters;
        bool* Parameter(std::string_view name) {
            for (auto& [n, value] : parameters)
                if (n == name) return &value;
            return nullptr;
        }
        const bool* Parameter(std::string_view name) const { return const_cast<Run*>(this)->Parameter(name); }
        std::string state;
        float timeInState = 0;
        bool initialised = false;
        const AnimatorController* initialisedWith = nullptr;
        Pose from, to, pose;
        PoseBlend blend;  // from `from` to `to`
        float blendTime = 0;
        unsigned poseVersion = 0;
    };
    void Initialise();
    void StartBlend();
    void AdvanceBlend(float deltaTime);
    Transient<Run> _run;
};

}  // namespace engine
