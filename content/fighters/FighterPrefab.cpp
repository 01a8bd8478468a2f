#include "content/fighters/FighterPrefab.h"

#include <string>
#include <vector>

#include "content/Icons.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/packages/ActiveRagdoll.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/fighters/HumanoidHealthBar.h"
#include "game/fighters/HumanoidTrail.h"
#include "game/fighters/EnemyController.h"
#include "game/fighters/HumanoidAnimationController.h"
#include "game/fighters/HumanoidBodyCollisionDetector.h"
#include "game/fighters/ContactShadow.h"
#include "game/fighters/HumanoidCollisionDetector.h"
#include "game/fighters/HumanoidHealthController.h"
#include "game/fighters/HumanoidHitController.h"
#include "game/fighters/JointsDistanceDetector.h"
#include "game/fighters/PlayerController.h"
#include "game/fighters/XRayMask.h"

namespace content {
namespace {
using engine::Vector2;
using engine::Vector3;
using engine::RigidbodyConstraints;
using engine::Pose;

enum class Shape { Box, Sphere, Capsule };

// One jointed part, in the standing pose, relative to the hips (the root) at the origin.
struct PartDef {
    const char* name;
    BodyType bodyType;
    Shape shape;
    Vector2 size;    // box: width, height; sphere: radius; capsule: radius, full height
    Vector2 center;
    int parent;      // index into the table, -1 for the root
    Vector2 joint;   // the hinge point
    float minAngle, maxAngle;
    float massFactor;
};

// Index 0 is the root. Parents come before their children.
const std::vector<PartDef>& Parts() {
    static const std::vector<PartDef> parts = {
        {"Hips", BodyType::Spine, Shape::Box, {0.9f, 0.5f}, {0, 0}, -1, {}, 0, 0, 1},
        {"Chest", BodyType::Spine, Shape::Box, {1.0f, 0.9f}, {0, 0.75f}, 0, {0, 0.25f}, -25, 25, 2.5f},
        {"Head", BodyType::Head, Shape::Sphere, {0.42f, 0}, {0, 1.67f}, 1, {0, 1.22f}, -35, 35, 1.5f},
        {"UpperArm.L", BodyType::ArmLeg, Shape::Capsule, {0.16f, 0.8f}, {-0.66f, 0.82f}, 1, {-0.66f, 1.15f}, -150, 60, 1},
        {"LowerArm.L", BodyType::ArmLeg, Shape::Capsule, {0.14f, 0.7f}, {-0.66f, 0.15f}, 3, {-0.66f, 0.45f}, -160, 0, 0.8f},
        {"Hand.L", BodyType::ArmLeg, Shape::Sphere, {0.22f, 0}, {-0.66f, -0.36f}, 4, {-0.66f, -0.16f}, -30, 30, 0.8f},
        {"UpperArm.R", BodyType::ArmLeg, Shape::Capsule, {0.16f, 0.8f}, {0.66f, 0.82f}, 1, {0.66f, 1.15f}, -60, 150, 1},
        {"LowerArm.R", BodyType::ArmLeg, Shape::Capsule, {0.14f, 0.7f}, {0.66f, 0.15f}, 6, {0.66f, 0.45f}, 0, 160, 0.8f},
        {"Hand.R", BodyType::ArmLeg, Shape::Sphere, {0.22f, 0}, {0.66f, -0.36f}, 7, {0.66f, -0.16f}, -30, 30, 0.8f},
        {"UpperLeg.L", BodyType::ArmLeg, Shape::Capsule, {0.19f, 0.9f}, {-0.25f, -0.62f}, 0, {-0.25f, -0.2f}, -100, 50, 1.5f},
        {"LowerLeg.L", BodyType::ArmLeg, Shape::Capsule, {0.17f, 0.85f}, {-0.25f, -1.42f}, 9, {-0.25f, -1.05f}, 0, 120, 1.2f},
        {"UpperLeg.R", BodyType::ArmLeg, Shape::Capsule, {0.19f, 0.9f}, {0.25f, -0.62f}, 0, {0.25f, -0.2f}, -50, 100, 1.5f},
        {"LowerLeg.R", BodyType::ArmLeg, Shape::Capsule, {0.17f, 0.85f}, {0.25f, -1.42f}, 11, {0.25f, -1.05f}, -120, 0, 1.2f},
    };
    return parts;
}

// Everything stays in the play plane and turns only about the axis facing the viewer.
constexpr RigidbodyConstraints kPlanar =
    RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY;

// The trigger volume around the hips reaches just below the feet, so standing counts as grounded.
constexpr float kFeelRadius = 2.15f;

// The visible mesh of a part, on a child so that its scale leaves the collider alone.
void AddMesh(engine::GameObject& part, const PartDef& def, const engine::MaterialPtr& material, const char* name,
             float grow, int sortingOrder) {
    auto& child = engine::GameObject::Create(name, part.transform());
    auto& mesh = child.AddComponent<engine::MeshRenderer>();
    mesh.SetSharedMaterial(material);
    mesh.sortingOrder = sortingOrder;
    switch (def.shape) {
        case Shape::Box:
            mesh.mesh = engine::PrimitiveMesh::Box;
            child.transform().SetLocalScale(Vector3(def.size.x, def.size.y, 0.6f) * grow);
            break;
        case Shape::Sphere:
            mesh.mesh = engine::PrimitiveMesh::Sphere;
            child.transform().SetLocalScale(Vector3::one() * (2 * def.size.x * grow));
            break;
        case Shape::Capsule:
            mesh.mesh = engine::PrimitiveMesh::Capsule;
            child.transform().SetLocalScale(Vector3(2 * def.size.x, def.size.y / 2, 2 * def.size.x) * grow);
            break;
    }
}

engine::SpriteRenderer& Sprite(engine::Transform& parent, const char* name, engine::SpriteShape shape, Vector2 size,
                               engine::Color color, int sortingOrder) {
    auto& object = engine::GameObject::Create(name, parent);
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.shape = shape;
    sprite.size = size;
    sprite.color = color;
    sprite.sortingOrder = sortingOrder;
    return sprite;
}

// The pose of each animation state: hinge angles in degrees from the standing pose the parts are
// built in, counter-clockwise positive, so the two sides mirror each other in sign. The left arm
// rises outwards with negative angles and its elbow folds the forearm up with negative ones; the
// left knee folds the shin back in with positive ones.
struct PoseDef {
    const char* state;
    float chest, head;
    float upperArm, lowerArm, hand;  // the left side; the right one mirrors it
    float upperLeg, lowerLeg;
};

Pose Mirrored(const PoseDef& d) {
    return Pose{{
        {"Chest", d.chest},
        {"Head", d.head},
        {"UpperArm.L", d.upperArm},
        {"LowerArm.L", d.lowerArm},
        {"Hand.L", d.hand},
        {"UpperArm.R", -d.upperArm},
        {"LowerArm.R", -d.lowerArm},
        {"Hand.R", -d.hand},
        {"UpperLeg.L", d.upperLeg},
        {"LowerLeg.L", d.lowerLeg},
        {"UpperLeg.R", -d.upperLeg},
        {"LowerLeg.R", -d.lowerLeg},
    }};
}

const std::vector<std::pair<std::string, Pose>>& FighterPoses() {
    static const std::vector<std::pair<std::string, Pose>> poses = [] {
        const PoseDef defs[] = {
            // state      chest head  upper  lower  hand  thigh shin
            {"idle",       0,    0,   -20,  -150,   0,   -16,  30},  // guard: fists up by the chin, knees soft
            {"jump_up",    0,    0,   -25,  -30,    0,    4,    0},  // head first: arms tucked in, legs together
            {"jump_down",  0,    0,   -80,  -70,    0,   -55,  95},  // feet first: knees drawn up, arms out
            {"falling",    0,    0,   -115, -20,    0,   -30,  10},  // limbs spread to catch the fall
            {"landing",    0,    0,   -55,  -40,    0,   -45,  80},  // crouch that soaks up the impact
        };
        std::vector<std::pair<std::string, Pose>> out;
        for (const PoseDef& d : defs) out.emplace_back(d.state, Mirrored(d));
        return out;
    }();
    return poses;
}

// Short enough to read as a reaction, long enough not to snap the limbs.
constexpr float kPoseBlendSeconds = 0.15f;

// The fighter's animation states, driven by its flags (shared by every fighter).
const engine::AnimatorControllerPtr& FighterAnimations() {
    static const engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        for (const char* p : {"jump_up", "jump_down", "falling", "idle", "falling_impact", "grounded"}) c->AddParameter(p);
        c->AddState("idle").AddState("jump_up").AddState("jump_down").AddState("falling").AddState("landing");
        for (const auto& [state, pose] : FighterPoses()) c->SetPose(state, pose);
        c->SetPoseBlendSeconds(kPoseBlendSeconds);
        c->AddTransition(engine::AnimatorController::kAnyState, "jump_up", {{"jump_up", true}});
        c->AddTransition(engine::AnimatorController::kAnyState, "jump_down", {{"jump_down", true}});
        c->AddTransition("jump_up", "falling", {{"falling", true}, {"jump_up", false}});
        c->AddTransition("jump_down", "falling", {{"falling", true}, {"jump_down", false}});
        // "falling_impact" stays set until the next launch, so only an arrival lands: a standing
        // fighter must not crouch again and again.
        for (const char* air : {"jump_up", "jump_down", "falling"}) c->AddTransition(air, "landing", {{"falling_impact", true}});
        c->AddTransition("landing", "idle", {{"grounded", true}}, 0.4f);
        c->AddTransition("falling", "idle", {{"grounded", true}, {"falling", false}});
        return c;
    }();
    return controller;
}

void AddShape(engine::GameObject& object, const PartDef& def) {
    switch (def.shape) {
        case Shape::Box: object.AddComponent<engine::BoxCollider>().SetSize({def.size.x, def.size.y, 0.6f}); break;
        case Shape::Sphere: object.AddComponent<engine::SphereCollider>().SetRadius(def.size.x); break;
        case Shape::Capsule: {
            auto& capsule = object.AddComponent<engine::CapsuleCollider>();
            capsule.SetRadius(def.size.x);
            capsule.SetHeight(def.size.y);
            break;
        }
    }
}
}  // namespace

void ConfigureFighterLayers() {
    engine::Physics::IgnoreLayerCollision(kPlayerLayer, kPlayerLayer);
    engine::Physics::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer);
    for (int layer : {kPlayerLayer, kEnemyLayer, kFeelLayer}) engine::Physics::IgnoreLayerCollision(kFeelLayer, layer);
}

HumanoidController& BuildFighter(engine::Transform& parent, bool isPlayer, Vector2 spawn,
                                 const FighterTemplates& templates, const FighterTuning& tuning,
                                 FighterControllerFactory addController) {
    const char* tag = isPlayer ? "player" : "enemy";
    const int layer = isPlayer ? kPlayerLayer : kEnemyLayer;
    auto& fighter = engine::GameObject::Create(isPlayer ? "Player" : "Enemy", parent);
    fighter.transform().SetLocalPosition({spawn.x, spawn.y, 0});

    auto bodyMaterial = engine::Material::Create(std::string(tag) + " body");
    auto glovesMaterial = engine::Material::Create(std::string(tag) + " gloves");
    glovesMaterial->SetColor(engine::Material::kColor, isPlayer ? engine::Color(0.95f, 0.95f, 0.95f) : engine::Color(0.2f, 0.2f, 0.22f));
    auto bonesMaterial = engine::Material::Create(std::string(tag) + " bones");
    bonesMaterial->SetColor(engine::Material::kColor, engine::Color(1, 1, 1, 1));

    std::vector<engine::GameObject*> objects;
    std::vector<engine::Rigidbody*> bodies;
    std::vector<HumanoidBodyCollisionDetector*> detectors;
    for (const PartDef& def : Parts()) {
        auto& part = engine::GameObject::Create(def.name, fighter.transform());
        part.SetTag(tag);
        part.SetLayer(layer);
        part.transform().SetLocalPosition({def.center.x, def.center.y, 0});
        auto& body = part.AddComponent<engine::Rigidbody>();
        body.SetMass(def.parent < 0 ? tuning.rootMass : tuning.partMass * def.massFactor);
        body.SetConstraints(kPlanar);
        body.SetKinematic(def.parent < 0);
        // Swept tests for every part: at launch speed a limb moves more than its own size in a step
        // and would sink deep into the walls that keep the fighter in view. The joint guard still
        // brings back one that got through.
        body.SetContinuousCollision(true);
        AddShape(part, def);
        auto& detector = part.AddComponent<HumanoidBodyCollisionDetector>();
        detector.bodyType = def.bodyType;
        detector._isPlayer = isPlayer;
        const bool glove = def.name[0] == 'H' && def.name[1] == 'a';
        AddMesh(part, def, glove ? glovesMaterial : bodyMaterial, "Mesh", 1, 0);
        // The X-ray highlight of this part's bone: a thinner copy of the part, drawn on top.
        AddMesh(part, def, bonesMaterial, "Bone", 0.45f, 5);
        detector.MyBone.emplace_back(part.transform().Find("Bone")->gameObject());
        if (def.parent >= 0) {
            auto& hinge = part.AddComponent<engine::HingeJoint>();
            hinge.SetConnectedBody(bodies[size_t(def.parent)]);
            hinge.SetAnchor({def.joint.x - def.center.x, def.joint.y - def.center.y, 0});
            hinge.SetAxis({0, 0, 1});
            hinge.SetUseLimits(true);
            hinge.SetLimits({def.minAngle, def.maxAngle});
            auto& guard = part.AddComponent<JointsDistanceDetector>();
            guard._rigidbody = &body;
            guard._parent = &objects[size_t(def.parent)]->transform();
        }
        objects.push_back(&part);
        bodies.push_back(&body);
        detectors.push_back(&detector);
    }

    engine::GameObject& root = *objects[0];
    // On a child, for its own layer; it rides on the hips, whose behaviours hear its overlaps.
    auto& feelObject = engine::GameObject::Create("Feel", root.transform());
    feelObject.SetLayer(kFeelLayer);
    auto& feel = feelObject.AddComponent<engine::SphereCollider>();
    feel.SetRadius(kFeelRadius);
    feel.SetTrigger(true);

    auto& health = root.AddComponent<HumanoidHealthController>();
    health._isPlayer = isPlayer;
    health._damagePopupObject = templates.damagePopup;
    auto& hit = root.AddComponent<HumanoidHitController>();
    hit._bloodParticle = templates.hitEffect;
    auto& xray = root.AddComponent<XRayMask>();
    xray._isPlayer = isPlayer;
    xray._bonesMaterial = bonesMaterial;
    for (auto* d : detectors) xray._bones.insert(xray._bones.end(), d->MyBone.begin(), d->MyBone.end());
    hit._xRayMask = &xray;
    auto& animator = root.AddComponent<engine::Animator>();
    animator.controller = FighterAnimations();
    // The parts are siblings of the hips under the fighter, so the ragdoll drives the whole fighter.
    auto& ragdoll = root.AddComponent<engine::ActiveRagdoll>();
    ragdoll.body = &fighter;
    ragdoll.animator = &animator;
    auto& animation = root.AddComponent<HumanoidAnimationController>();
    animation._animator = &animator;

    HumanoidController& controller = addController ? addController(root)
                                     : isPlayer    ? static_cast<HumanoidController&>(root.AddComponent<PlayerController>())
                                                   : root.AddComponent<EnemyController>();
    controller._rigidbody = bodies[0];
    controller._bodyMaterial = bodyMaterial;
    controller._glovesMaterial = glovesMaterial;
    auto& trailRenderer = root.AddComponent<engine::TrailRenderer>();
    trailRenderer.time = 0.35f;
    trailRenderer.startWidth = 0.9f;
    trailRenderer.sortingOrder = -1;
    auto& trail = root.AddComponent<HumanoidTrail>();
    trail._trailRenderer = &trailRenderer;
    trail._minColor = engine::Color(1, 1, 1, 0.6f);
    trail._maxColor = isPlayer ? engine::Color(0.2f, 0.8f, 1, 1) : engine::Color(1, 0.45f, 0.1f, 1);
    controller._humanoidTrail = &trail;
    controller._humanoidHitController = &hit;
    controller._humanoidHealthController = &health;
    controller._humanoidAnimationController = &animation;
    animation._humanoidController = &controller;
    hit._humanoidController = &controller;
    hit._humanoidHealthController = &health;

    auto& crown = engine::GameObject::Create("Crown", objects[2]->transform());
    crown.transform().SetLocalPosition({0, 0.75f, 0});
    // The crown's icon; without its file, a gold bar stands in for it.
    auto& gold = Sprite(crown.transform(), "Gold", engine::SpriteShape::RoundedRectangle, {0.9f, 0.53f},
                        engine::Color(1, 0.82f, 0.1f), 6);
    gold.sprite = Icon("crown");
    crown.SetActive(false);
    controller._crownObject = &crown;
    auto& stun = engine::GameObject::Create("Stun", objects[2]->transform());
    stun.transform().SetLocalPosition({0, 0.65f, 0});
    Sprite(stun.transform(), "Stars", engine::SpriteShape::Ring, {1.2f, 0.45f}, engine::Color(1, 0.9f, 0.2f), 6);
    stun.SetActive(false);
    controller._stunedParticle = &stun;

    // Over the ground, under everything of the fighter.
    auto& shadow = engine::GameObject::Create("Shadow", fighter.transform()).AddComponent<ContactShadow>();
    shadow._hips = &root.transform();
    shadow.sortingOrder = -4;

    auto& contacts = root.AddComponent<HumanoidCollisionDetector>();
    contacts._humanoidController = &controller;
    contacts._humanoidHitController = &hit;
    contacts._dustEffect = templates.dust;
    for (auto* d : detectors) contacts._bodies.emplace_back(d);
    // The floating health bar, half size, above the head.
    auto& bar = engine::GameObject::Create("HealthBar", fighter.transform());
    bar.transform().SetLocalPosition({-1.675f, 2.75f, 0});
    bar.transform().SetLocalScale({0.5f, 0.5f, 1});
    auto& healthBar = bar.AddComponent<HumanoidHealthBar>();
    healthBar._transformRoot = &root.transform();
    auto& frame = Sprite(bar.transform(), "Frame", engine::SpriteShape::RoundedRectangle, {7.1f, 0.9f},
                         engine::Color(0.1f, 0.1f, 0.12f), 7);
    frame.pivot = {0, 0.5f};
    frame.gameObject().transform().SetLocalPosition({-0.2f, 0, 0});
    auto& last = Sprite(bar.transform(), "Last", engine::SpriteShape::RoundedRectangle, {6.7f, 0.55f},
                        engine::Color(1, 0.9f, 0.5f), 8);
    last.pivot = {0, 0.5f};
    auto& current = Sprite(bar.transform(), "Current", engine::SpriteShape::RoundedRectangle, {6.7f, 0.55f},
                           isPlayer ? engine::Color(0.2f, 0.75f, 1) : engine::Color(0.95f, 0.3f, 0.3f), 9);
    current.pivot = {0, 0.5f};
    healthBar._currentHealthSprite = &current;
    healthBar._lastHealthSprite = &last;
    health._healthBar = &healthBar;
    return controller;
}

}  // namespace content
