#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Singleton.h"

// Points from the edge of the screen towards a tracked object that is out of view.
class RadarManager : public KelvoGames::Singleton<RadarManager> {
    ENGINE_COMPONENT(RadarManager)

    void Awake() override;
    void Update() override;

    void DisableRadars();
    void EnableRadar(engine::Vector2 radarCenter, engine::Vector2 direction);
    void SetProgressBarForTutorialEnabled(bool enabled) {
        if (_progressBarObject) _progressBarObject->SetActive(enabled);
    }

    // When left empty, the current level's enemy and player.
    engine::Ref<engine::Transform> _target;
    engine::Ref<engine::Transform> _player;
    std::vector<engine::Ref<engine::Image>> _images;
    engine::Ref<engine::GameObject> _progressBarObject;
    engine::Ref<engine::Image> _radar;
    engine::Ref<engine::Image> _progress;
    engine::Ref<engine::RectTransform> _radarParent;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Bounds _screenBounds;
};
