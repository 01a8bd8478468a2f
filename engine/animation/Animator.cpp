/*
 * Runs a state machine over a shared controller, keeping the current state, bool parameters and
 * blended pose in a per-animator run record. Each entry point first calls Initialise, so
 * parameters and pose can be used before Awake. Evaluate then advances the blend, takes at most
 * one transition and raises stateChanged.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace engine {

void Animator::Initialise() {
    Run& r = *_run;
    // A controller given after the animator woke (a live object built in code) starts it then.
    if (r.initialised && r.initialisedWith == controller.get()) return;
    // Swapping the controller discards everything: parameters return to the new controller's
    // defaults, and no stateChanged is raised.
    r = Run{};
    r.initialised = true;
    r.initialisedWith = controller.get();
    if (!controller) return;
    r.parameters = controller->parameters();
    r.state = controller->defaultState();
    if (const Pose* pose = controller->PoseOf(r.state)) r.from = r.to = r.pose = *pose;
    r.blend.Pair(r.from, r.to);
    // A blend time equal to the full length means no blend is running, so the default pose shows
    // at once.
    r.blendTime = controller->poseBlendSeconds();
    for (const auto& t : controller->transitions())
        if ((t.from != AnimatorController::kAnyState && !controller->HasState(t.from)) ||
            !controller->HasState(t.to))
            Log::Warning("ANIMATOR: '" + gameObject().GetName() + "' has a transition " + t.from + " -> " +
                         t.to + " between unknown states");
}

void Animator::Awake() {
    Initialise();
}

void Animator::SetBool(const std::string& name, bool value) {
    Initialise();
    bool* parameter = _run->Parameter(name);
    if (!parameter) {
        Log::Warning("ANIMATOR: '" + gameObject().GetName() + "' has no parameter '" + name + "'");
        return;
    }
    *parameter = value;
}

bool Animator::GetBool(const std::string& name) const {
    const_cast<Animator*>(this)->Initialise();
    const bool* parameter = _run->Parameter(name);
    if (!parameter) {
        Log::Warning("ANIMATOR: '" + gameObject().GetName() + "' has no parameter '" + name + "'");
        return false;
    }
    return *parameter;
}

void Animator::Update() {
    Evaluate(Time::deltaTime());
}

void Animator::Evaluate(float deltaTime) {
    Initialise();
    Run& r = *_run;
    if (!controller) return;
    r.timeInState += deltaTime;
    // Comes before the transitions, so a new blend starts from this frame's pose and takes its
    // first step on the next call.
    AdvanceBlend(deltaTime);
    for (const AnimatorTransition& t : controller->transitions()) {
        // An any-state transition skips its own target; otherwise it would re-enter that state on
        // every call while its conditions held.
        bool fromHere = t.from == r.state || (t.from == AnimatorController::kAnyState && t.to != r.state);
        if (!fromHere || r.timeInState < t.exitTime || !controller->HasState(t.to)) continue;
        bool pass = true;
        for (const AnimatorCondition& c : t.conditions) {
            const bool* parameter = r.Parameter(c.parameter);
            if (!parameter || *parameter != c.value) {
                pass = false;
                break;
            }
        }
        if (!pass) continue;
        std::string from = r.state;
        r.state = t.to;
        r.timeInState = 0;
        StartBlend();
        // The first passing transition in list order wins. State, timer and blend are already
        // updated when listeners run.
        stateChanged.Raise(from, r.state);
        return;
    }
}

const Pose& Animator::currentPose() const {
    const_cast<Animator*>(this)->Initialise();
    return _run->pose;
}

void Animator::StartBlend() {
    Run& r = *_run;
    const Pose* next = controller->PoseOf(r.state);
    // Assigned into the poses kept (a conditional expression would copy into a temporary first).
    r.from = r.pose;
    if (next)
        r.to = *next;
    else
        r.to.angles.clear();
    // Starting from the displayed pose, not the old state's, keeps an interrupted blend from
    // jumping.
    r.blend.Pair(r.from, r.to);
    r.blendTime = 0;
    if (controller->poseBlendSeconds() <= 0) {
        r.pose = r.to;
        // Any value not below the blend length stops AdvanceBlend from overwriting the pose.
        r.blendTime = 1;
        ++r.poseVersion;
    }
}

void Animator::AdvanceBlend(float deltaTime) {
    Run& r = *_run;
    const float seconds = controller->poseBlendSeconds();
    if (r.blendTime >= seconds) return;
    // Clamped so the last step lands on the end: with 0.2 s, 0.18 plus 0.05 gives 0.2, a ratio of
    // 1.
    r.blendTime = std::min(r.blendTime + deltaTime, seconds);
    r.blend.At(Mathf::SmoothStep(0, 1, r.blendTime / seconds), r.pose);
    ++r.poseVersion;
}

}  // namespace engine
