/*
 * Turns strike events into shaker trauma and a held frame, and adds the shaker's offset to the
 * camera in LateUpdate. The handler captures `this`, so the subscription ends in OnDestroy.
 */
#include "game/cameras/HitFeedback.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "game/flow/GameManager.h"

void HitFeedback::Start() {
    if (GameManager* gm = GameManager::Instance())
        _strikeSub =
            gm->StrikeLandedEvent().Subscribe([this](int damage, BodyType part) { Strike(damage, part); });
}

void HitFeedback::OnDestroy() {
    if (GameManager* gm = GameManager::Instance()) gm->StrikeLandedEvent().Unsubscribe(_strikeSub);
}

void HitFeedback::Strike(int damage, BodyType bodyType) {
    if (ShakeableTransform* shake = _shake.Get()) {
        // By default 5 gives big trauma and 3 or 4 middle; a weaker strike on the head still gets
        // middle.
        if (damage >= _hardestDamage)
            shake->AddBigTrauma();
        else if (damage >= _strongDamage || bodyType == BodyType::Head)
            shake->AddMiddleTrauma();
    }
    if (bodyType == BodyType::Head) engine::RenderSystem::Get().HoldFrame(_headHitPauseSeconds);
}

void HitFeedback::LateUpdate() {
    const ShakeableTransform* shake = _shake.Get();
    if (!shake) return;
    // Added to the current position, so the brain must rewrite the pose each frame or the offsets
    // would pile up.
    transform().SetPosition(transform().position() + shake->transform().localPosition());
}
