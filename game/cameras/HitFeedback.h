#pragma once
// HitFeedback: on the real camera, makes strikes felt. A strong strike shakes the view (the
// shaker's offset is laid over the pose the camera brain gives the camera each frame, after the
// brain, so the framing the game reads at other times is the brain's own); a strike on the head
// also holds the picture still for a moment of real time. Only the drawn picture changes: the game
// goes on underneath.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/cameras/ShakeableTransform.h"
#include "game/fighters/BodyType.h"

class HitFeedback : public engine::Behaviour {
    ENGINE_COMPONENT(HitFeedback)

    // Strike damage (1 to 5) from which the view shakes, and from which it shakes hardest.
    int _strongDamage = 3;
    int _hardestDamage = 5;
    double _headHitPauseSeconds = 0.07;

    // Its rest pose is the origin: its local position is the offset laid over the camera.
    engine::Ref<ShakeableTransform> _shake;

    void Strike(int damage, BodyType bodyType);

    // After the camera brain (2000).
    int ExecutionOrder() const override { return 2100; }
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    engine::SubscriptionId _strikeSub = 0;
};
