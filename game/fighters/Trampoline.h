#pragma once
#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

// An arena trampoline: a fighter entering it is bounced away from its centre (see
// HumanoidCollisionDetector); Hited plays the bounce, "enable" up for 0.05 s.
class Trampoline : public engine::Behaviour {
    ENGINE_COMPONENT(Trampoline)

    static constexpr float kBounceSeconds = 0.05f;

    void Hited();
    void OnDestroy() override { _reset.Kill(); }
    bool IsBouncing() const { return _enable; }

private:
    void SetEnable(bool enable);
    bool _enable = false;
    engine::Tween _reset;
};
