#pragma once
// Renderer: the base of everything drawn in the world (meshes, sprites, text, particles, trails).
//
// Active and enabled renderers of loaded scenes are drawn each frame through the main camera, in
// order of `sortingOrder` (lower first), then of depth (farther first), then of enabling.
//
// Materials: sharedMaterial() is the material as authored, possibly shared with other renderers;
// material() gives this renderer its own instance on first use (a copy), so that changing it
// changes only this renderer. Instantiate copies the authored state: a copy shares its
// original's shared material, and gets its own copy when the original had its own instance.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
class Painter;

class Renderer : public Behaviour {
public:
    int sortingOrder = 0;

    const MaterialPtr& sharedMaterial() const { return _material; }
    void SetSharedMaterial(MaterialPtr material);
    // This renderer's own material, created from the shared one (or blank) on first use.
    Material& material();
    void SetMaterial(MaterialPtr material);
    bool HasOwnMaterial() const { return _ownsMaterial; }

    // Draws through `camera`. Called by the render system in draw order.
    virtual void Draw(Painter& painter, const Camera& camera) = 0;
    // The depth through `camera` that decides the draw order (deepest first): by default the
    // object's position.
    virtual float SortDepth(const Camera& camera) const;
    // Whether Draw paints every pixel of the view opaquely (a backdrop): a frame whose first
    // renderer does needs no clear, which costs as much as filling the screen once more.
    virtual bool CoversView() const { return false; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Enabled renderers in the order they were enabled (entries may read null once destroyed).
    static const std::vector<Ref<Renderer>>& Enabled();
    static void ForgetAll();

protected:
    Renderer() = default;
    Renderer(const Renderer& other);

    // Shortcut for drawing code: a property of the material, or the fallback without one.
    Color MaterialColor(const char* name, Color fallback) const;
    float MaterialFloat(const char* name, float fallback) const;

private:
    MaterialPtr _material;
    bool _ownsMaterial = false;
};

}  // namespace engine
