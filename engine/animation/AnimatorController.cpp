/*
 * Stores the state graph in plain vectors searched by name, which suits small graphs and keeps the
 * order in which things were added. That order matters: the first state is the fallback default,
 * and an Animator tries transitions from first to last. The builder methods return the controller
 * so that calls can be chained.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

namespace engine {

AnimatorController& AnimatorController::AddParameter(std::string name, bool defaultValue) {
    for (auto& [n, v] : _parameters)
        if (n == name) {
            // Adding a name again replaces its default rather than making a second entry.
            v = defaultValue;
            return *this;
        }
    _parameters.emplace_back(std::move(name), defaultValue);
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name) {
    if (!HasState(name)) _states.push_back(std::move(name));
    return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string to,
                                                      std::vector<AnimatorCondition> conditions,
                                                      float exitTime) {
    // State names are not checked here, so transitions may be added before their states; the
    // Animator warns of unknown ones when it starts.
    _transitions.push_back({std::move(from), std::move(to), std::move(conditions), exitTime});
    return *this;
}

AnimatorController& AnimatorController::SetPose(const std::string& state, Pose pose) {
    AddState(state);
    for (auto& [name, p] : _poses)
        if (name == state) {
            p = std::move(pose);
            return *this;
        }
    _poses.emplace_back(state, std::move(pose));
    return *this;
}

// The pointer leads into `_poses`, so a later SetPose for a new state can invalidate it.
const Pose* AnimatorController::PoseOf(const std::string& state) const {
    for (const auto& [name, pose] : _poses)
        if (name == state) return &pose;
    return nullptr;
}

AnimatorController& AnimatorController::SetPoseBlendSeconds(float seconds) {
    _poseBlendSeconds = std::max(seconds, 0.0f);
    return *this;
}

const std::string& AnimatorController::defaultState() const {
    // Static because the method returns a reference, which must outlive the call even when there
    // are no states.
    static const std::string none;
    if (!_default.empty()) return _default;
    return _states.empty() ? none : _states.front();
}

bool AnimatorController::HasState(const std::string& name) const {
    return std::find(_states.begin(), _states.end(), name) != _states.end();
}

bool AnimatorController::HasParameter(const std::string& name) const {
    return std::any_of(_parameters.begin(), _parameters.end(),
                       [&](const auto& p) { return p.first == name; });
}

}  // namespace engine
