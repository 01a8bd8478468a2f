#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/core/Singleton.h"

// The tutorial's hint arrow at the player: a world-space arrow that turns towards the move being
// taught and is `_maxDistance` long for a unit direction. One sits in each stage of the tutorial.
class TutorialArrow : public KelvoGames::Singleton<TutorialArrow> {
    ENGINE_COMPONENT(TutorialArrow)

    void OnDestroySpecific() override;

    // Turns to the direction (over `_rotateSpeed` seconds, the short way round) and sizes the
    // arrow by its length.
    void SetTransform(engine::Vector2 direction);
    // Fades the arrow in or out over `_rotateSpeed` seconds.
    void SetObjectState(bool state);

    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    float _maxDistance = 4;
    float _rotateSpeed = 0.2f;

private:
    // Called every frame: one turn at a time, the newest aim winning.
    engine::Tween _rotateTween;
    engine::Tween _fadeTween;
};
