#pragma once
// The fighter: a root body (the hips, carrying the controllers, and on a child the trigger volume
// that feels the arena) and jointed parts that turn in the play plane only: chest and head, upper and lower
// arms with gloved hands, upper and lower legs. Every part has its collider, the fighter's tag
// ("player" or "enemy"), a HumanoidBodyCollisionDetector with its BodyType and a joint guard. The
// active ragdoll on the hips springs every hinge of the fighter towards the pose of the animator's
// state: a guard while standing, a reach or a tuck in flight, limbs out while falling, a crouch on
// landing.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

class HumanoidController;

namespace content {

// Templates shared by both fighters of a level (created once in the main scene).
struct FighterTemplates {
    engine::Ref<engine::GameObject> hitEffect;
    engine::Ref<engine::GameObject> damagePopup;
    engine::Ref<engine::GameObject> dust;
};

// Physics layers of each fighter's parts; a fighter's own parts do not collide with each other.
// The hips' trigger volume has a layer of its own that meets only the arena: no fighter's parts,
// no other trigger volume.
inline constexpr int kPlayerLayer = 8;
inline constexpr int kEnemyLayer = 9;
inline constexpr int kFeelLayer = 10;
void ConfigureFighterLayers();

struct FighterTuning {
    float rootMass = 7;
    float partMass = 0.3f;
};

// Adds the fighter's controller to its root body (a level with a fighter of its own, such as the
// tutorial's player).
using FighterControllerFactory = HumanoidController& (*)(engine::GameObject& root);

// Builds a fighter under `parent` (a level template or a live object) with its root at `spawn`;
// returns its controller (a PlayerController or an EnemyController unless `addController` makes
// another).
HumanoidController& BuildFighter(engine::Transform& parent, bool isPlayer, engine::Vector2 spawn,
                                 const FighterTemplates& templates, const FighterTuning& tuning = {},
                                 FighterControllerFactory addController = nullptr);

}  // namespace content
