/*
 * Sets up a fixed display of the game's look: backdrop, two mirrored figures, particles, an arrow,
 * a floating number and a HUD. The helpers each create scene objects or UI rectangles from plain
 * values, and the builder calls them with hand-placed coordinates around a ground line at y = 0.
 * Once built, the scene's own code moves only the front gloves, through ShowcaseSwing; the HUD
 * parts are there to be drawn and have no game logic behind them.
 */
#include "content/scenes/ShowcaseScene.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/ArenaBlockLook.h"
#include "game/flow/SceneBackdrop.h"

namespace content {
namespace {
using namespace engine;

// Swings a hand around its shoulder so that its trail has something to draw.
class ShowcaseSwing : public Behaviour {
    ENGINE_COMPONENT(ShowcaseSwing)
    Vector3 pivot;
    float radius = 1.2f;
    float speed = 4;
    float phase = 0;
    void Update() override {
        // The angle comes from the clock and is not summed up per frame, so the circle neither
        // drifts nor depends on the frame rate. At speed 4 a full turn takes 2π / 4, about 1.57
        // seconds; a negative speed turns clockwise.
        float a = Time::time() * speed + phase;
        transform().SetPosition(pivot + Vector3(std::cos(a), std::sin(a), 0) * radius);
    }
};

MaterialPtr Toon(const char* name, Color fill, Color outline) {
    auto m = Material::Create(name);
    m->SetColor(Material::kColor, fill);
    m->SetColor(Material::kOutlineColor, outline);
    return m;
}

void Part(Scene& scene, const char* name, PrimitiveMesh mesh, const MaterialPtr& material, Vector3 at,
          Vector3 scale, float angle = 0) {
    GameObject& go = scene.CreateObject(name);
    go.transform().SetPosition(at);
    go.transform().SetLocalScale(scale);
    go.transform().SetEulerAngles({0, 0, angle});
    auto& r = go.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.SetSharedMaterial(material);
}

void Block(Scene& scene, const char* name, BlockStyle style, Color color, Vector3 at, Vector2 size,
           float angle = 0) {
    GameObject& go = scene.CreateObject(name);
    go.transform().SetPosition(at);
    go.transform().SetLocalScale({size.x, size.y, 1});
    go.transform().SetEulerAngles({0, 0, angle});
    auto& block = go.AddComponent<ArenaBlockLook>();
    block.style = style;
    // Each block gets a material of its own, so recolouring one leaves the others alone.
    auto material = Material::Create(name);
    material->SetColor(Material::kColor, color);
    block.SetSharedMaterial(material);
    // Below the other orders set in this scene: trails at -1, sparks at 1, the arrow at 2 and the
    // damage number at 3.
    block.sortingOrder = -5;
}

// A standing figure facing the other one (`facing` is +1 or -1): 15 primitives.
Transform& Figure(Scene& scene, Vector3 feet, float facing, const MaterialPtr& body,
                  const MaterialPtr& glove) {
    // Sideways offsets and angles are multiplied by f, so one set of numbers serves both figures:
    // the front upper arm sits at x 0.35 turned by 60 degrees for +1, and at -0.35 turned by -60
    // for -1. Depth is not mirrored: front limbs have z -0.1, nearer the camera at z -12, and back
    // limbs 0.1.
    const float f = facing;
    Part(scene, "head", PrimitiveMesh::Sphere, body, feet + Vector3(0.05f * f, 2.95f, 0),
         {0.75f, 0.75f, 0.75f});
    Part(scene, "spine", PrimitiveMesh::Capsule, body, feet + Vector3(0, 2.05f, 0), {0.7f, 0.55f, 0.7f});
    Part(scene, "hips", PrimitiveMesh::Box, body, feet + Vector3(0, 1.45f, 0), {0.7f, 0.35f, 0.5f});
    Part(scene, "upper arm front", PrimitiveMesh::Capsule, body, feet + Vector3(0.35f * f, 2.2f, -0.1f),
         {0.25f, 0.35f, 0.25f}, 60 * f);
    Part(scene, "lower arm front", PrimitiveMesh::Capsule, body, feet + Vector3(0.75f * f, 2.5f, -0.1f),
         {0.22f, 0.3f, 0.22f}, -20 * f);
    Part(scene, "upper arm back", PrimitiveMesh::Capsule, body, feet + Vector3(-0.3f * f, 2.1f, 0.1f),
         {0.25f, 0.35f, 0.25f}, -30 * f);
    Part(scene, "lower arm back", PrimitiveMesh::Capsule, body, feet + Vector3(-0.45f * f, 1.7f, 0.1f),
         {0.22f, 0.3f, 0.22f}, 10 * f);
    Part(scene, "glove back", PrimitiveMesh::Sphere, glove, feet + Vector3(-0.5f * f, 1.35f, 0.1f),
         {0.32f, 0.32f, 0.32f});
    Part(scene, "upper leg front", PrimitiveMesh::Capsule, body, feet + Vector3(0.25f * f, 0.95f, -0.1f),
         {0.3f, 0.4f, 0.3f}, 15 * f);
    Part(scene, "lower leg front", PrimitiveMesh::Capsule, body, feet + Vector3(0.4f * f, 0.35f, -0.1f),
         {0.26f, 0.35f, 0.26f});
    Part(scene, "foot front", PrimitiveMesh::Box, body, feet + Vector3(0.5f * f, 0.05f, -0.1f),
         {0.4f, 0.14f, 0.25f});
    Part(scene, "upper leg back", PrimitiveMesh::Capsule, body, feet + Vector3(-0.25f * f, 0.95f, 0.1f),
         {0.3f, 0.4f, 0.3f}, -15 * f);
    Part(scene, "lower leg back", PrimitiveMesh::Capsule, body, feet + Vector3(-0.4f * f, 0.35f, 0.1f),
         {0.26f, 0.35f, 0.26f});
    Part(scene, "foot back", PrimitiveMesh::Box, body, feet + Vector3(-0.3f * f, 0.05f, 0.1f),
         {0.4f, 0.14f, 0.25f});

    // The front glove swings, trailing a band.
    GameObject& hand = scene.CreateObject("glove front");
    auto& r = hand.AddComponent<MeshRenderer>();
    r.mesh = PrimitiveMesh::Sphere;
    r.SetSharedMaterial(glove);
    hand.transform().SetLocalScale({0.34f, 0.34f, 0.34f});
    auto& swing = hand.AddComponent<ShowcaseSwing>();
    swing.pivot = feet + Vector3(0.4f * f, 2.3f, -0.2f);
    // Half a turn of phase together with the reversed speed makes the left-facing swing a mirror
    // image of the right-facing one. With the feet at -2.3 and 2.3 the circles are centred at x
    // -1.9 and 1.9, so with radius 1.2 the gloves stay at least 1.4 apart.
    swing.phase = f > 0 ? 0 : 3.14f;
    swing.speed = 4 * f;
    hand.transform().SetPosition(swing.pivot + Vector3(swing.radius, 0, 0));
    auto& trail = hand.AddComponent<TrailRenderer>();
    // At speed 4 the glove turns 1.4 radians in 0.35 seconds, so the band covers about 80 degrees
    // of the circle.
    trail.time = 0.35f;
    trail.startWidth = 0.3f;
    trail.startColor = glove->color().WithAlpha(0.8f);
    trail.endColor = glove->color().WithAlpha(0);
    trail.sortingOrder = -1;
    return hand.transform();
}

RectTransform& Element(const char* name, RectTransform& parent, Vector2 anchor, Vector2 position,
                       Vector2 size) {
    RectTransform& rt = RectTransform::Create(name, &parent);
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}
}  // namespace

void BuildShowcaseScene(Scene& scene) {
    Camera& camera = Camera::CreateMain({0, 2.6f, -12});
    camera.backgroundColor = Color::FromBytes(126, 196, 230);

    // The game's backdrop and arena blocks: a sky, a skyline, the ground with its face to the
    // bottom of the screen, and a crate.
    scene.CreateObject("backdrop").AddComponent<SceneBackdrop>().fallbackGroundTop = 0;
    // Centred at -0.5 and 1 high, so its top is at y = 0, where the figures' feet and the
    // backdrop's ground top are. Moving one means moving all three.
    Block(scene, "ground", BlockStyle::Ground, Color::FromBytes(96, 168, 92), {0, -0.5f, 0}, {9, 1});
    Block(scene, "block", BlockStyle::Obstacle, Color::FromBytes(222, 186, 120), {0, 0.6f, 1}, {1.2f, 1.2f},
          8);

    Figure(scene, {-2.3f, 0, 0}, 1, Toon("player", Color(0.2f, 0.45f, 0.95f), Color(0.08f, 0.18f, 0.45f)),
           Toon("player glove", Color(0.95f, 0.95f, 1), Color(0.08f, 0.18f, 0.45f)));
    Figure(scene, {2.3f, 0, 0}, -1, Toon("enemy", Color(0.82f, 0.29f, 0.31f), Color(0.6f, 0.17f, 0.18f)),
           Toon("enemy glove", Color(0.2f, 0.2f, 0.22f), Color(0.6f, 0.17f, 0.18f)));

    GameObject& sparks = scene.CreateObject("sparks");
    sparks.transform().SetPosition({0, 2.6f, -0.5f});
    auto& ps = sparks.AddComponent<ParticleSystem>();
    // At 100 particles a second living about one second on average, roughly 100 are alive once the
    // effect has run for 1.2 seconds.
    ps.rateOverTime = 100;
    ps.startLifetime = FloatRange(0.8f, 1.2f);
    ps.startSpeed = FloatRange(1.5f, 3.5f);
    ps.startSize = FloatRange(0.08f, 0.2f);
    ps.startColor = Color(1, 0.85f, 0.3f);
    ps.gravityModifier = 0.3f;
    ps.endSizeFactor = 0.3f;
    ps.sortingOrder = 1;

    GameObject& arrow = scene.CreateObject("aim arrow");
    arrow.transform().SetPosition({-2.3f, 1.5f, -0.4f});
    arrow.transform().SetEulerAngles({0, 0, -40});
    auto& sprite = arrow.AddComponent<SpriteRenderer>();
    sprite.shape = SpriteShape::Arrow;
    sprite.size = {0.7f, 2.2f};
    // The pivot at the middle of the bottom edge keeps the arrow's tail at the object's position
    // while it turns or changes length. Turned by -40 degrees and 2.2 long, it leans towards the
    // enemy, its tip near (-0.9, 3.2).
    sprite.pivot = {0.5f, 0};
    sprite.sortingOrder = 2;
    sprite.material().SetColor(SpriteRenderer::kGradientStart, Color(1, 1, 1, 0.9f));
    sprite.material().SetColor(SpriteRenderer::kGradientEnd, Color(1, 0.3f, 0.2f, 0.9f));

    GameObject& label = scene.CreateObject("damage");
    label.transform().SetPosition({2.3f, 4.1f, 0});
    auto& text = label.AddComponent<TextRenderer>();
    text.text = "-7";
    // Measured in world units, as this text stands in the scene; the canvas label below uses 80.
    text.fontSize = 0.6f;
    text.color = Color(1, 0.95f, 0.3f);
    text.sortingOrder = 3;

    Canvas& canvas = Canvas::Create("HUD");
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    auto& level =
        Element("level", root, {0.5f, 1}, {0, -140}, {600, 120}).gameObject().AddComponent<engine::Text>();
    level.text = "Lv. 1";
    level.fontSize = 80;
    RectTransform& bar = Element("progress", root, {0.5f, 1}, {0, -260}, {700, 40});
    auto& barBack = bar.gameObject().AddComponent<Image>();
    barBack.shape = ImageShape::RoundedRectangle;
    // Half of the bar's height of 40, which makes the ends round.
    barBack.cornerRadius = 20;
    barBack.color = Color(0, 0, 0, 0.35f);
    RectTransform& fill = Element("fill", bar, {0, 0}, {0, 0}, {0, 0});
    fill.pivot = {0, 0.5f};
    auto& fillImage = fill.gameObject().AddComponent<Image>();
    fillImage.color = Color(1, 0.8f, 0.2f);
    auto& slider = bar.gameObject().AddComponent<Slider>();
    slider.fillRect = &fill;
    // Fills 0.6 of the 700 units, about 420, without raising the slider's change event.
    slider.SetValueWithoutNotify(0.6f);
    // Only a picture of a joystick in use: no input component is attached. The handle's centre is
    // about 78 from the middle and its radius is 75, so it reaches 153 and stays inside the pad's
    // radius of 180.
    RectTransform& pad = Element("joystick", root, {0.5f, 0}, {0, 380}, {360, 360});
    auto& padImage = pad.gameObject().AddComponent<Image>();
    padImage.shape = ImageShape::Ellipse;
    padImage.color = Color(1, 1, 1, 0.25f);
    auto& knob =
        Element("handle", pad, {0.5f, 0.5f}, {60, 50}, {150, 150}).gameObject().AddComponent<Image>();
    knob.shape = ImageShape::Ellipse;
    knob.color = Color(1, 1, 1, 0.8f);
}

}  // namespace content
