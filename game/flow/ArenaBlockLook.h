#pragma once
// ArenaBlockLook: an arena piece drawn as a solid block in the play plane: the object's local unit
// square (its scale is the piece's size) as a rounded block in the material's "_Color" with a dark
// outline, a lit lip along its top and a shaded band along its bottom, plus a mark of its kind
// (mortar lines on walls, a crate panel on obstacles, a pad on trampolines). The ground's face runs
// on below its lip to the bottom of the screen, so the ground reads as a mass at every screen shape.

#include "engine/render/Renderer.h"

enum class BlockStyle { Ground, Wall, Obstacle, Platform, Trampoline };

class ArenaBlockLook : public engine::Renderer {
    ENGINE_COMPONENT(ArenaBlockLook)

    BlockStyle style = BlockStyle::Obstacle;

    // World units.
    static constexpr float kOutline = 0.08f;
    static constexpr float kGroundLip = 0.45f;

    void Draw(engine::Painter& painter, const engine::Camera& camera) override;
};
