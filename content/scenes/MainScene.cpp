#include "content/scenes/MainScene.h"

#include <memory>

#include "content/fighters/FighterPrefab.h"
#include "content/levels/FileLevelTemplates.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelFile.h"
#include "content/levels/TutorialLevel.h"
#include "content/scenes/AnalyticsObjects.h"
#include "content/ui/DebugPanelScreen.h"
#include "content/ui/GameScreens.h"
#include "content/ui/LevelReloadScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/packages/CameraBrain.h"
#include "engine/packages/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextRenderer.h"
#include "framework/core/CoroutineProvider.h"
#include "framework/core/TimerUpdater.h"
#include "game/cameras/CameraAspectRatioScaler.h"
#include "game/cameras/HitFeedback.h"
#include "game/cameras/ShakeableTransform.h"
#include "game/fighters/BorderGenerator.h"
#include "game/fighters/DamagePopup.h"
#include "game/fighters/HumanoidBorder.h"
#include "game/fighters/ParticleSystemLoader.h"
#include "game/flow/CameraController.h"
#include "game/flow/DebugLogController.h"
#include "game/flow/FighterOutcomes.h"
#include "game/flow/GameManager.h"
#include "game/flow/QuitKey.h"
#include "game/flow/SceneBackdrop.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayAreaCaption.h"
#include "game/flow/ShockwaveManager.h"
#include "game/flow/UIController.h"
#include "game/flow/ViewManager.h"
#include "game/flow/WinAnimPlayer.h"
#include "game/flow/WinTextController.h"
#include "game/hud/VibrationManager.h"

namespace content {
namespace {
// The arena camera: 22 units of the fighters' plane across on a 9:16 screen, from a little below
// the ground up to the HUD, which leaves room above the highest arena pieces (about y = 10).
constexpr engine::Vector3 kMainCameraPosition{0, -2, -34};
constexpr float kMainCameraFieldOfView = 60;
// Narrower screens back the arena camera away by this much per unit of aspect mismatch, which
// keeps the same width of the fighters' plane (at the camera's distance) in view.
constexpr float kReferenceWidth = 540, kReferenceHeight = 960;

// A one-shot burst of round particles.
engine::GameObject& Burst(engine::Scene& scene, const char* name, int count, engine::FloatRange speed,
                          engine::FloatRange size, engine::Color color, float lifetime, float gravity) {
    auto& effect = scene.CreateTemplate(name);
    auto& particles = effect.AddComponent<engine::ParticleSystem>();
    particles.looping = false;
    particles.duration = lifetime;
    particles.rateOverTime = 0;
    particles.bursts = {{0, count}};
    particles.startSpeed = speed;
    particles.startSize = size;
    particles.startColor = color;
    particles.startLifetime = engine::FloatRange(lifetime * 0.6f, lifetime);
    particles.gravityModifier = gravity;
    particles.simulationSpace = engine::SimulationSpace::World;
    particles.endSizeFactor = 0.3f;
    particles.sortingOrder = 10;
    return effect;
}

FighterTemplates BuildEffectTemplates(engine::Scene& scene) {
    FighterTemplates templates;
    auto& hit =
        Burst(scene, "HitEffect", 18, {6, 14}, {0.15f, 0.4f}, engine::Color(0.9f, 0.15f, 0.15f), 0.6f, 1.5f);
    // Sparks in a second system: the player's hits recolour both.
    auto& sparks = engine::GameObject::Create("Sparks", hit.transform());
    auto& sparkParticles = sparks.AddComponent<engine::ParticleSystem>();
    const auto& blood = *hit.GetComponent<engine::ParticleSystem>();
    sparkParticles.looping = false;
    sparkParticles.duration = blood.duration;
    sparkParticles.rateOverTime = 0;
    sparkParticles.bursts = {{0, 8}};
    sparkParticles.startSpeed = engine::FloatRange(10, 18);
    sparkParticles.startSize = engine::FloatRange(0.1f, 0.2f);
    sparkParticles.startLifetime = blood.startLifetime;
    sparkParticles.simulationSpace = engine::SimulationSpace::World;
    sparkParticles.sortingOrder = 11;
    sparkParticles.startColor = engine::Color(1, 0.85f, 0.3f);
    templates.hitEffect = &hit;
    templates.dust =
        &Burst(scene, "Dust", 10, {1, 3}, {0.3f, 0.6f}, engine::Color(0.85f, 0.8f, 0.7f, 0.8f), 0.5f, -0.2f);
    auto& popup = scene.CreateTemplate("DamagePopup");
    auto& text = popup.AddComponent<engine::TextRenderer>();
    text.fontSize = 1.1f;
    text.color = engine::Color(1, 0.3f, 0.25f);
    text.sortingOrder = 20;
    popup.AddComponent<DamagePopup>()._text = &text;
    templates.damagePopup = &popup;
    return templates;
}

}  // namespace

void BuildMainScene(engine::Scene& scene) {
    ConfigureFighterLayers();
    scene.CreateObject("CoroutineProvider").AddComponent<KelvoGames::CoroutineProvider>();
    scene.CreateObject("TimerUpdater").AddComponent<KelvoGames::TimerUpdater>();
    scene.CreateObject("VibrationManager").AddComponent<VibrationManager>();
#ifdef NDEBUG
    scene.CreateObject("DebugLogController").AddComponent<DebugLogController>();
#endif

    // The real camera shows the live one of the two virtual cameras: the arena camera, or the
    // close-up on the player that takes over at the end of a level.
    auto& camera = engine::Camera::CreateMain(kMainCameraPosition);
    camera.fieldOfView = kMainCameraFieldOfView;
    camera.gameObject().AddComponent<engine::CameraBrain>().blendSeconds = 0.6f;
    // Strikes shake the view by a few pixels for a fifth of a second, in the play plane only (no
    // turn, no zoom). Made before the level provider seeds the generator, which the shaker draws
    // its noise seed from.
    auto& shake = scene.CreateObject("CameraShake").AddComponent<ShakeableTransform>();
    shake.maximumTranslationShake = {0.5f, 0.5f, 0};
    shake.maximumAngularShake = {0, 0, 0};
    shake.recoverySpeed = 4;
    camera.gameObject().AddComponent<HitFeedback>()._shake = &shake;
    scene.CreateObject("Backdrop").AddComponent<SceneBackdrop>();
    auto& cameras = scene.CreateObject("CameraController");
    auto& arenaCamera = engine::GameObject::Create("ArenaCamera", cameras.transform());
    arenaCamera.transform().SetPosition(kMainCameraPosition);
    auto& fit = arenaCamera.AddComponent<CameraAspectRatioScaler>();
    fit._referenceResolution = {kReferenceWidth, kReferenceHeight};
    fit._zoomFactor = {0, 0, -kMainCameraPosition.z};
    auto& arena = arenaCamera.AddComponent<engine::VirtualCamera>();
    arena.priority = 5;
    arena.fieldOfView = kMainCameraFieldOfView;
    auto& closeUp = engine::GameObject::Create("LevelEndCamera", cameras.transform())
                        .AddComponent<engine::VirtualCamera>();
    closeUp.priority = 0;
    closeUp.followOffset = {0, 1.5f, -16};
    closeUp.fieldOfView = 50;
    auto& cameraController = cameras.AddComponent<CameraController>();
    cameraController._mainCamera = &arena;
    cameraController._levelEndCamera = &closeUp;

    FighterTemplates templates = BuildEffectTemplates(scene);
    auto& shockwave =
        Burst(scene, "Shockwave", 28, {9, 10}, {0.25f, 0.35f}, engine::Color(1, 1, 1, 0.7f), 0.35f, 0);

    // The ground of every arena shares one material, which the view manager recolours per level.
    auto ground = engine::Material::Create("ground");
    ground->SetColor(engine::Material::kColor, engine::Color::FromBytes(94, 160, 92));
    ground->SetColor(engine::Material::kOutlineColor, engine::Color::FromBytes(56, 96, 55));
    auto& container = scene.CreateObject("Levels");
    auto& managers = scene.CreateObject("LevelManager");
    auto& provider = managers.AddComponent<LevelDataProvider>();
    // The tutorial comes first; the authored arenas follow in file order.
    provider._levelData.Add({&BuildTutorialTemplate(scene, templates, ground).transform()});
    auto fileLevels =
        std::make_shared<FileLevelTemplates>(scene, LevelFile::ShippedFolder(), templates, ground);
    fileLevels->AddTo(provider);
    managers.AddComponent<LevelLoader>()._levelContainer = &container.transform();
    auto& detector = managers.AddComponent<LevelCompleteDetector>();
    auto& levelManager = managers.AddComponent<LevelManager>();

    auto& gameObject = scene.CreateObject("GameManager");
    auto& game = gameObject.AddComponent<GameManager>();
    game._shockwaveParticle = &shockwave;
    detector._gameManager = &game;
    gameObject.AddComponent<ShockwaveManager>();
    gameObject.AddComponent<FighterOutcomes>();
    scene.CreateObject("HumanoidBorder").AddComponent<HumanoidBorder>();
    // The wall block: deep enough across the play plane to stop a fighter at full launch speed. The
    // border generator puts its inner faces on the edges of the view and scales it to reach past
    // the corners.
    auto& wall = scene.CreateTemplate("Wall");
    wall.AddComponent<engine::BoxCollider>().SetSize({10.8f, 1.25f, 5});
    scene.CreateObject("BorderGenerator").AddComponent<BorderGenerator>()._border = &wall;

    auto& view = scene.CreateObject("ViewManager").AddComponent<ViewManager>();
    view._ground = ground;
    for (const char* hex : {"#5EA05C", "#7FA34E", "#4E9A7F", "#A3894E", "#6E7FA8"}) {
        auto c = [hex](int at) { return std::stoi(std::string(hex + at, 2), nullptr, 16); };
        view._colors.push_back({engine::Color::FromBytes(c(1), c(3), c(5))});
    }

    // Confetti and a caption on a win.
    auto& celebration = scene.CreateObject("WinAnimPlayer");
    auto& winAnim = celebration.AddComponent<WinAnimPlayer>();
    for (int i = 0; i < 3; ++i) {
        auto& source = engine::GameObject::Create("Confetti", celebration.transform());
        source.transform().SetPosition({-8.0f + 8.0f * float(i), 14, 0});
        auto& confetti = source.AddComponent<engine::ParticleSystem>();
        confetti.playOnAwake = false;
        confetti.looping = false;
        confetti.duration = 1.5f;
        confetti.rateOverTime = 0;
        confetti.bursts = {{0, 40}};
        confetti.startSpeed = engine::FloatRange(6, 14);
        confetti.startSize = engine::FloatRange(0.2f, 0.45f);
        confetti.startColor = i == 1
                                  ? engine::Color(1, 0.85f, 0.2f)
                                  : (i == 0 ? engine::Color(0.3f, 0.7f, 1) : engine::Color(1, 0.35f, 0.5f));
        confetti.startLifetime = engine::FloatRange(1.5f, 2.5f);
        confetti.gravityModifier = 0.6f;
        confetti.shapeType = engine::ParticleShape::Cone;
        confetti.shapeAngle = 60;
        confetti.simulationSpace = engine::SimulationSpace::World;
        confetti.sortingOrder = 25;
        winAnim._threeSources[size_t(i)] = &confetti;
    }
    auto& winTextObject = scene.CreateObject("WinText");
    winTextObject.transform().SetPosition({0, 6, 0});
    auto& winText = winTextObject.AddComponent<engine::TextRenderer>();
    winText.fontSize = 2.4f;
    winText.color = engine::Color(1, 0.9f, 0.3f);
    winText.SetEnabled(false);
    auto& captions = winTextObject.AddComponent<WinTextController>();
    captions._winText = &winText;
    captions._winTexts = {"Awesome!", "Knockout!", "Flawless!", "Champion!"};
    // Wherever the camera looks when the level ends, the caption pops inside the visible arena.
    winTextObject.AddComponent<PlayAreaCaption>()._text = &winText;
    game.LevelCompletedEvent() += [c = engine::Ref<WinTextController>(captions)](int) {
        if (c) c->ShowText();
    };
    // The caption of a win stays over its level only: the next level, or the replay, clears it.
    levelManager.LevelLoadedEvent += [c = engine::Ref<WinTextController>(captions)] {
        if (c) c->HideText();
    };

    auto& loader = scene.CreateObject("ParticleSystemLoader").AddComponent<ParticleSystemLoader>();
    loader._particleSystems = {templates.hitEffect, templates.dust,
                               engine::Ref<engine::GameObject>(shockwave)};
    // The copies of the effects made per event, made now so that play makes none: a little more
    // than the most that long autoplays (40 levels, many seeds) had at once.
    engine::KeepCopies(*templates.dust, 48);
    engine::KeepCopies(*templates.hitEffect, 20);
    engine::KeepCopies(*templates.damagePopup, 12);
    engine::KeepCopies(shockwave, 8);

    BuildGameScreens(scene);

    // The level-driven analytics hear the game manager's and the level manager's events.
    AnalyticsSetup analytics;
    analytics.timerUpdater = false;
    BuildAnalyticsObjects(analytics);

    scene.CreateObject("QuitKey").AddComponent<QuitKey>();
    BuildDebugPanel(scene);
    BuildLevelReloadKey(scene, std::move(fileLevels));
}

}  // namespace content
