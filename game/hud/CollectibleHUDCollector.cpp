/*
 * Runs the collection of one object: Collect latches it, turns off its collider and flies it,
 * shrinking, to the counter icon of its type. Both outcomes, the flight and the shortcut without
 * one, end in Finish.
 */
#include "game/hud/CollectibleHUDCollector.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/hud/ScoreGroupUIController.h"
#include "game/input/CameraProjector.h"

using namespace engine;

void CollectibleHUDCollector::OnEnable() {
    if (!_cameraProjector) _cameraProjector = CameraProjector::Instance();
    if (!_scoreGroupUIController) _scoreGroupUIController = ScoreGroupUIController::Instance();
}

void CollectibleHUDCollector::Collect() {
    if (_collected) return;
    _collected = true;
    if (_collider) _collider->SetEnabled(false);

    RectTransform* icon = _scoreGroupUIController ? _scoreGroupUIController->GetScoreTransform(type) : nullptr;
    Transform* cameraTransform = _cameraProjector ? _cameraProjector->CameraTransform() : nullptr;
    // Still finishes, so whoever waits for CollectedFinishedEvent hears it even when there is
    // nowhere to fly.
    if (!icon || !cameraTransform) {
        Log::Warning(std::string("HUD: no counter of type ") + ScoreTypeName(type) + " (or no camera projector) for '" +
                     gameObject().GetName() + "'; it is collected without flying to the HUD");
        Finish();
        return;
    }
    // The flight is a local move, so as a child of the camera the object keeps its course while
    // the camera moves.
    transform().SetParent(cameraTransform, true);
    const Vector3 end = _cameraProjector->ConvertMousePositionToCameraSpace(icon->position(), 1);
    Tween::Sequence()
        .Append(Tweens::LocalMove(transform(), end, 0.5f).SetEase(Ease::OutCubic))
        .Join(Tweens::Scale(transform(), _newScale, 0.5f).SetEase(Ease::OutCubic))
        .OnComplete([this] { Finish(); })
        .SetTarget(&transform());
}

void CollectibleHUDCollector::Finish() {
    // Raised before the destroy, so listeners can still use the object.
    CollectedFinishedEvent.Raise();
    Destroy(gameObject());
}
