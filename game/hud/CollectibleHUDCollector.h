#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Sequence.h"
#include "game/hud/ScoreType.h"

class CameraProjector;
class ScoreGroupUIController;

// A collected world object that flies into the HUD, toward the counter icon of its type, and then
// disappears.
class CollectibleHUDCollector : public engine::Behaviour {
    ENGINE_COMPONENT(CollectibleHUDCollector)

    engine::Event<> CollectedFinishedEvent;
    ScoreType type = ScoreType::Coin;
    // The object's collider, switched off so that the object is collected only once.
    engine::Ref<engine::Collider> _collider;
    engine::Vector3 _newScale{0.2f, 0.2f, 0.2f};

    void Collect();

    void OnEnable() override;

private:
    void Finish();

    engine::Ref<CameraProjector> _cameraProjector;
    engine::Ref<ScoreGroupUIController> _scoreGroupUIController;
    bool _collected = false;
};
