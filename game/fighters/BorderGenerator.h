#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

// Builds the arena's left, right and top walls from the screen edges as the main camera sees the
// wall plane z = 4: the side walls 9.5 units beyond the screen's sides, the top wall on its top
// edge. The wall template's collider reaches through the fighters' plane.
class BorderGenerator : public engine::Behaviour {
    ENGINE_COMPONENT(BorderGenerator)

    static BorderGenerator* Instance() { return _instance.Get(); }
    static constexpr float kWallPlane = 4;
    static constexpr float kSideOffset = 9.5f;

    void Awake() override;
    void GenerateBorder();

    engine::Ref<engine::GameObject> _border;
    engine::Ref<engine::Camera> _camera;
    float _leftBorder = 0, _rightBorder = 0, _topBorder = 0;

private:
    void Place(engine::Vector3 position, engine::Vector3 scale);
    static inline engine::Ref<BorderGenerator> _instance;
};
