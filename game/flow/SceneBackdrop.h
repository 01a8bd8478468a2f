#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "game/flow/LevelLook.h"

// Everything behind the play plane, drawn first and across the whole screen: the sky as a vertical
// gradient with a pale sun, then two skyline layers standing on the horizon (the loaded level's
// ground top). The colours are the loaded level's palette (the fallback while none is loaded). Every
// shape follows from the screen size alone, so the backdrop never draws from the random generator.
class SceneBackdrop : public engine::Renderer {
    ENGINE_COMPONENT(SceneBackdrop)

    static constexpr int kSortingOrder = -100;

    ScenePalette fallbackPalette;
    float fallbackGroundTop = -13.85f;

    void Awake() override { sortingOrder = kSortingOrder; }
    void Draw(engine::Painter& painter, const engine::Camera& camera) override;
    // The sky fills the screen, below the horizon too: opaque unless a level's palette says not.
    bool CoversView() const override;
    // The loaded level's look, or null while none is loaded.
    const LevelLook* Look() const;

private:
    const ScenePalette& Palette() const;
    mutable engine::Ref<LevelLook> _look;
};
