#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

// Builds the arena's left and right walls and its ceiling around the part of the fighters' plane
// the player sees (PlayArea): the side walls' inner faces on the visible edges of z = 0, the
// ceiling's underside on the HUD's bottom edge, each a little inside, so a fighter pressed against
// one stays in full view. The blocks reach outwards from there, deep enough to stop a full launch.
class BorderGenerator : public engine::Behaviour {
    ENGINE_COMPONENT(BorderGenerator)

    static BorderGenerator* Instance() { return _instance.Get(); }
    // How far inside the visible edges the walls stand: what a fast fighter may sink into a wall.
    static constexpr float kInset = 1.5f;
    // How much longer than the visible height the side walls are.
    static constexpr float kOverreach = 20;

    void Awake() override;
    // The walls need the HUD laid out, which the screens do when they are created.
    void Start() override { GenerateBorder(); }
    void GenerateBorder();

    engine::Ref<engine::GameObject> _border;
    engine::Ref<engine::Camera> _camera;
    float _leftBorder = 0, _rightBorder = 0, _topBorder = 0;

private:
    // A copy of the wall block, scaled by `scale`, with the face on the side `inward` points to at
    // `face` (a point of that face's centre line).
    void Place(engine::Vector3 scale, engine::Vector3 face, engine::Vector3 inward);
    static inline engine::Ref<BorderGenerator> _instance;
};
