#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/packages/VirtualCamera.h"
#include "framework/core/Singleton.h"

// Switches between the arena camera and the close-up on the player's fighter that takes over,
// while the game slows down, when a level is won or lost.
class CameraController : public KelvoGames::Singleton<CameraController> {
    ENGINE_COMPONENT(CameraController)

    static constexpr int kLevelEndPriority = 10;
    static constexpr float kLevelEndTimeScale = 0.2f;

    // Before the game manager's start, so start-up leaves the time scale at 0.9.
    int ExecutionOrder() const override { return -10; }
    void Start() override;
    void OnDestroySpecific() override;

    // Time scale 1 and the close-up released.
    void SetMainCamera();
    void SetLevelEndCameraTarget(engine::Transform& target);
    void OnLevelEnd(int level);

    engine::VirtualCamera* MainCamera() const { return _mainCamera.Get(); }
    engine::Vector3 MainCameraPosition() const;

    engine::Ref<engine::VirtualCamera> _mainCamera;
    engine::Ref<engine::VirtualCamera> _levelEndCamera;

private:
    // A level starts framed: a blend back from the close-up still running then is finished at once.
    void FinishBlend();
    engine::SubscriptionId _completedSub = 0, _failSub = 0, _startSub = 0, _loadedSub = 0, _popupSub = 0;
};
