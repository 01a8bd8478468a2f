#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/TrailRenderer.h"

// Colours a fighter's motion trail by the strength of its last launch.
class HumanoidTrail : public engine::Behaviour {
    ENGINE_COMPONENT(HumanoidTrail)

    void OnEnable() override;
    // `inputMagnitude` is the launch strength, 0 to 1.
    void SetColor(float inputMagnitude);

    engine::Color _maxColor{1, 0.35f, 0.1f, 1};
    engine::Color _minColor{1, 1, 1, 1};
    engine::Ref<engine::TrailRenderer> _trailRenderer;

private:
    bool _colored = false;
};
