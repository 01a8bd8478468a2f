#pragma once
// MeshRenderer: a primitive mesh drawn in the toon look of the game: its silhouette, projected
// through the camera, filled with the material's "_Color" and ringed by an outline in
// "_OutlineColor" whose width is the float "_Outline" in world units (0.04 when unset; no outline
// when the material has no "_OutlineColor").
//
// Meshes, in the object's local space (scale and rotation apply): Box, a unit cube; Sphere, a
// unit-diameter ball; Capsule, radius 0.5 and height 2 along local y; Quad, a unit square in the
// local x/y plane.
//
// A box or quad reaching behind the camera's near plane is cut there, so only the part in front
// shows; meshes sort by their deepest point.

#include "engine/render/Renderer.h"

namespace engine {

enum class PrimitiveMesh { Box, Sphere, Capsule, Quad };

class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer)

    PrimitiveMesh mesh = PrimitiveMesh::Box;

    static constexpr float kDefaultOutline = 0.04f;

    void Draw(Painter& painter, const Camera& camera) override;
    float SortDepth(const Camera& camera) const override;
};

}  // namespace engine
