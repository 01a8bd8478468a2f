#pragma once
// AnimatorController: the state graph an Animator runs, shared by every animator that uses it.
// States are named; transitions go from one state (or from any state) to another when all their
// boolean conditions hold and the state has run for at least `exitTime` seconds.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddParameter("jump_up").AddParameter("grounded", true);
//   c->AddState("idle").AddState("jump");   // the first state added is the default
//   c->AddTransition("idle", "jump", {{"jump_up", true}});
//   c->AddTransition(AnimatorController::kAnyState, "idle", {{"grounded", true}, {"jump_up", false}});
//
// A state may carry a pose (target angles of a jointed body, see Pose.h) that an active ragdoll
// follows; on a change of state the animator blends from the pose it shows to the new state's over
// `poseBlendSeconds`. A state without a pose shows the built pose.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Pose.h"

namespace engine {

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

struct AnimatorTransition {
    std::string from;  // a state, or kAnyState
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float exitTime = 0;
};

class AnimatorController {
public:
    static constexpr const char* kAnyState = "*";

    AnimatorController& AddParameter(std::string name, bool defaultValue = false);
    AnimatorController& AddState(std::string name);
    AnimatorController& AddTransition(std::string from, std::string to,
                                      std::vector<AnimatorCondition> conditions, float exitTime = 0);

    // Adds the state when it is new.
    AnimatorController& SetPose(const std::string& state, Pose pose);
    // The state's pose, or null when it has none.
    const Pose* PoseOf(const std::string& state) const;
    float poseBlendSeconds() const { return _poseBlendSeconds; }
    AnimatorController& SetPoseBlendSeconds(float seconds);

    const std::string& defaultState() const;
    void SetDefaultState(std::string name) { _default = std::move(name); }
    bool HasState(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    const std::vector<std::pair<std::string, bool>>& parameters() const { return _parameters; }
    const std::vector<std::string>& states() const { return _states; }
    const std::vector<AnimatorTransition>& transitions() const { return _transitions; }

private:
    std::vector<std::pair<std::string, bool>> _parameters;
    std::vector<std::string> _states;
    std::vector<AnimatorTransition> _transitions;
    std::string _default;
    std::vector<std::pair<std::string, Pose>> _poses;
    float _poseBlendSeconds = 0.15f;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
