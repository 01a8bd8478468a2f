#include "game/flow/CameraController.h"

#include "engine/packages/CameraBrain.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UIController.h"

void CameraController::Start() {
    if (GameManager* gm = GameManager::Instance()) {
        _completedSub = gm->LevelCompletedEvent().Subscribe([this](int level) { OnLevelEnd(level); });
        _failSub = gm->LevelFailEvent().Subscribe([this](int level) { OnLevelEnd(level); });
        _startSub = gm->LevelStartEvent().Subscribe([this](int) { FinishBlend(); });
    }
    // A level built before its pop-up showed (a quick replay) must not keep the close-up.
    if (LevelManager* levels = LevelManager::Instance())
        _loadedSub = levels->LevelLoadedEvent.Subscribe([this] {
            if (_levelEndCamera) _levelEndCamera->priority = 0;
        });
    if (UIController* ui = UIController::Instance())
        _popupSub = ui->PopupShownEvent.Subscribe([this] { SetMainCamera(); });
    SetMainCamera();
}

void CameraController::OnDestroySpecific() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->LevelCompletedEvent().Unsubscribe(_completedSub);
        gm->LevelFailEvent().Unsubscribe(_failSub);
        gm->LevelStartEvent().Unsubscribe(_startSub);
    }
    if (LevelManager* levels = LevelManager::Instance()) levels->LevelLoadedEvent.Unsubscribe(_loadedSub);
    if (UIController* ui = UIController::Instance()) ui->PopupShownEvent.Unsubscribe(_popupSub);
}

engine::Vector3 CameraController::MainCameraPosition() const {
    return _mainCamera ? _mainCamera->DesiredPosition() : engine::Vector3::zero();
}

void CameraController::FinishBlend() {
    engine::Camera* camera = engine::Camera::main();
    auto* brain = camera ? camera->GetComponent<engine::CameraBrain>() : nullptr;
    // The time scale is low after a level's end, so the blend back may still be running; one
    // update by its whole length ends it on the live camera.
    if (brain && brain->isBlending()) brain->UpdateCamera(brain->blendSeconds);
}

void CameraController::SetMainCamera() {
    engine::Time::SetTimeScale(1);
    if (_levelEndCamera) _levelEndCamera->priority = 0;
}

void CameraController::SetLevelEndCameraTarget(engine::Transform& target) {
    if (!_levelEndCamera) return;
    _levelEndCamera->follow = &target;
    _levelEndCamera->lookAt = &target;
}

void CameraController::OnLevelEnd(int /*level*/) {
    if (_levelEndCamera) _levelEndCamera->priority = kLevelEndPriority;
    // Not cancelled by the pop-up: it goes on writing the time scale until its second is over,
    // or until the next level is built (the game manager stops it there).
    engine::Tweens::TimeScale(kLevelEndTimeScale, 1);
}
