#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Joystick;
}

// The aiming arrow under the player's fighter: it points where the joystick aims, grows with the
// drag and turns from `_minColor` to `_maxColor` with the strength; faint during the cool-down.
class PlayerArrow : public engine::Behaviour {
    ENGINE_COMPONENT(PlayerArrow)

    static PlayerArrow* Instance() { return _instance.Get(); }

    void Awake() override { _instance = this; }
    void OnEnable() override;
    void OnDestroy() override { _colorTween.Kill(); }

    void SetObjectState(bool state, float duration);
    // The player's cool-down ended.
    void Enable();
    // Points along the joystick's aim (the game's launch joystick or the tutorial's).
    void SetTransform(const engine::Joystick& joystick);
    void KillTween() {}
    // Whether the player's launch is cooling down, which keeps a shown arrow faint. The player's
    // fighter gives the question when it starts; until one has, nothing cools down.
    static void AskCoolingDownWith(bool (*coolingDown)()) { _coolingDown = coolingDown; }
    bool IsShown() const { return _enabled; }

    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    float _maxDistance = 4;
    float _rotateSpeed = 0.2f;
    engine::MaterialPtr _gradientMaterial;
    engine::Color _minColor{1, 1, 1, 1};
    engine::Color _maxColor{1, 0.2f, 0.1f, 1};
    engine::Sequence _colorTween;
    bool _enabled = false;

private:
    void PowerColor();
    engine::Tween FadeTo(const char* property, float alpha, float duration);
    bool _firstEnable = true;
    static inline engine::Ref<PlayerArrow> _instance;
    static inline bool (*_coolingDown)() = nullptr;
};
