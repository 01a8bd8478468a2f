#pragma once
// ContactShadow: a soft dark ellipse on the ground under a fighter's hips. The ground is the
// highest top of a "ground"-tagged box collider straight below the hips; the shadow is full size
// and at `kAlpha` while the hips are at standing height over it, and shrinks and fades as they
// rise, gone at `kFadeHeight` above that. Nothing is drawn without ground below. Found from the
// colliders' transforms, never by a physics query, so drawing leaves the simulation as it was.

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"

class ContactShadow : public engine::Renderer {
    ENGINE_COMPONENT(ContactShadow)

    static constexpr float kAlpha = 0.3f;
    static constexpr float kWidth = 2.2f, kHeight = 0.45f;  // world units, on the ground
    static constexpr float kStandingHeight = 1.6f;          // hips over the ground when standing
    static constexpr float kFadeHeight = 7.0f;
    static constexpr float kSmallest = 0.35f;  // of the full size, just before it fades out

    struct Footprint {
        engine::Vector2 center;  // on the ground, in the play plane
        engine::Vector2 size;    // world units
        float alpha = 0;
    };

    engine::Ref<engine::Transform> _hips;

    // Where the shadow falls now, if there is ground below.
    std::optional<Footprint> Find() const;
    void Draw(engine::Painter& painter, const engine::Camera& camera) override;

private:
    // The level's ground pieces, looked up once: a search of the scene by tag every frame for each
    // fighter would cost more than the shadow itself. Pieces destroyed since read as null.
    mutable std::vector<engine::Ref<engine::BoxCollider>> _grounds;
    mutable bool _groundsFound = false;
    std::vector<engine::Vector2> _outline;
};
