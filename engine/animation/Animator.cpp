#include "engine/animation/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

void Animator::Initialise() {
    Run& r = *_run;
    if (r.initialised) return;
    r.initialised = true;
    if (!controller) return;
    for (const auto& [name, value] : controller->parameters()) r.parameters[name] = value;
    r.state = controller->defaultState();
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
    auto it = _run->parameters.find(name);
    if (it == _run->parameters.end()) {
        Log::Warning("ANIMATOR: '" + gameObject().GetName() + "' has no parameter '" + name + "'");
        return;
    }
    it->second = value;
}

bool Animator::GetBool(const std::string& name) const {
    const_cast<Animator*>(this)->Initialise();
    auto it = _run->parameters.find(name);
    if (it == _run->parameters.end()) {
        Log::Warning("ANIMATOR: '" + gameObject().GetName() + "' has no parameter '" + name + "'");
        return false;
    }
    return it->second;
}

void Animator::Update() {
    Evaluate(Time::deltaTime());
}

void Animator::Evaluate(float deltaTime) {
    Initialise();
    Run& r = *_run;
    if (!controller) return;
    r.timeInState += deltaTime;
    for (const AnimatorTransition& t : controller->transitions()) {
        bool fromHere = t.from == r.state || (t.from == AnimatorController::kAnyState && t.to != r.state);
        if (!fromHere || r.timeInState < t.exitTime || !controller->HasState(t.to)) continue;
        bool pass = true;
        for (const AnimatorCondition& c : t.conditions) {
            auto it = r.parameters.find(c.parameter);
            if (it == r.parameters.end() || it->second != c.value) {
                pass = false;
                break;
            }
        }
        if (!pass) continue;
        std::string from = r.state;
        r.state = t.to;
        r.timeInState = 0;
        stateChanged.Raise(from, r.state);
        return;
    }
}

}  // namespace engine
