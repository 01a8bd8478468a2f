#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/TextRenderer.h"

// The damage number that floats up from a struck fighter.
class DamagePopup : public engine::Behaviour {
    ENGINE_COMPONENT(DamagePopup)

    static constexpr float kLifetime = 1.5f;

    void Init(int damagePower, bool isPlayer);

    engine::Ref<engine::TextRenderer> _text;
};
