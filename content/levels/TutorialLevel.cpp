#include "content/levels/TutorialLevel.h"

#include <algorithm>

#include "content/Icons.h"
#include "content/levels/LevelBuilder.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/fighters/EnemyController.h"
#include "game/hud/ScreenWrongActionFeedback.h"
#include "game/tutorial/SwipeTutorialHandController.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialJoystick.h"
#include "game/tutorial/TutorialPlayerController.h"

namespace content {
namespace {
using engine::Color;
using engine::Vector2;
using engine::Vector3;

const Color kHint{1, 0.92f, 0.4f, 1};
const Color kHandFill{1, 1, 1, 0.95f};
// The head's centre above a fighter's root body, and the root's height when a fighter stands on
// the ground at rest.
constexpr float kHeadHeight = 1.67f;
constexpr float kStandingHeight = -12.1f;
// How far above the head's centre a strike is aimed: a launch drops only a little on its way. The
// first strike is aimed a little higher, where the launch from the taught jump meets the head
// whatever the moment of the release.
constexpr float kAimAboveHead = 1.0f;
constexpr float kFirstAimAboveHead = 1.05f;
// The taught jump rises to about the middle of the view.
constexpr float kJumpForce = 12000;
// The tutorial's enemies plan their launches this long (game seconds) after the start.
constexpr float kEnemyPlanMin = 25, kEnemyPlanMax = 30;

HumanoidController& AddTutorialPlayer(engine::GameObject& root) { return root.AddComponent<TutorialPlayerController>(); }

LevelDefinition Arena() {
    LevelDefinition level;
    level.name = kTutorialLevelName;
    PieceDefinition ground;
    ground.kind = PieceKind::Ground;
    ground.position = {0, -14.85f};
    ground.size = {44, 2};
    level.pieces.push_back(ground);
    return level;
}

struct Stage {
    engine::GameObject* root = nullptr;
    TutorialPlayerController* player = nullptr;
    EnemyController* enemy = nullptr;
    TutorialArrow* arrow = nullptr;
};

// One stage: the tutorial player, an enemy, the hint arrow at the player and the player's own
// launch arrow.
Stage BuildStage(engine::Transform& level, const char* name, Vector2 playerAt, Vector2 enemyAt,
                 const FighterTemplates& templates) {
    Stage stage;
    stage.root = &engine::GameObject::Create(name, level);
    auto& player = static_cast<TutorialPlayerController&>(
        BuildFighter(stage.root->transform(), true, playerAt, templates, {}, &AddTutorialPlayer));
    auto& enemy = static_cast<EnemyController&>(BuildFighter(stage.root->transform(), false, enemyAt, templates));
    enemy._playerTransform = &player.transform();
    AddEnemyWarnings(enemy, stage.root->transform());
    BuildPlayerArrow(player.transform());

    auto& arrowObject = engine::GameObject::Create("TutorialArrow", player.transform());
    arrowObject.transform().SetLocalPosition({0, 0, -0.2f});
    auto& sprite = arrowObject.AddComponent<engine::SpriteRenderer>();
    sprite.shape = engine::SpriteShape::Arrow;
    sprite.pivot = {0.5f, 0};
    sprite.color = Color(1, 1, 1, 0.9f);
    sprite.sortingOrder = 4;
    auto& arrow = arrowObject.AddComponent<TutorialArrow>();
    arrow._spriteRenderer = &sprite;
    // Authored pointing straight up: the first move is the jump.
    sprite.size = {0.86f, arrow._maxDistance};
    stage.player = &player;
    stage.enemy = &enemy;
    stage.arrow = &arrow;
    return stage;
}

engine::TextRenderer& WorldText(engine::Transform& parent, const char* name, Vector3 at, std::string text, float size) {
    auto& object = engine::GameObject::Create(name, parent);
    object.transform().SetLocalPosition(at);
    auto& label = object.AddComponent<engine::TextRenderer>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = kHint;
    label.sortingOrder = 21;
    return label;
}

// The pointing hand drawn as an icon; without its file, a white disc stands in for it.
engine::RectTransform& BuildHand(engine::RectTransform& parent, Vector2 anchor, Vector2 at) {
    auto& hand = ui::Rect(parent, "Hand", anchor, at, {160, 220});
    auto& image = ui::AddImage(hand, kHandFill, engine::ImageShape::Ellipse);
    image.sprite = Icon("hand");
    image.raycastTarget = false;
    return hand;
}

}  // namespace

engine::GameObject& BuildTutorialTemplate(engine::Scene& scene, const FighterTemplates& templates,
                                          const engine::MaterialPtr& groundMaterial) {
    auto& root = scene.CreateTemplate(kTutorialLevelName);
    BuildArena(root.transform(), Arena(), groundMaterial);
    auto& tutorial = root.AddComponent<TutorialController>();

    // The fighters stand where they come to rest, so that the heads the strikes are taught on do
    // not sink while they are aimed at.
    Stage first =
        BuildStage(root.transform(), "Stage 1", {-2, kStandingHeight}, {5, kStandingHeight}, templates);
    Stage second =
        BuildStage(root.transform(), "Stage 2", {-3.5f, kStandingHeight}, {3.5f, kStandingHeight}, templates);
    // The enemies wait while they are taught on: a new player may take a long time over each
    // move, and the second enemy, with its single health point, must not fall to a crash of its
    // own before the strike that ends the tutorial.
    first.player->_jumpForce = kJumpForce;
    for (EnemyController* enemy : {first.enemy, second.enemy}) {
        enemy->_planMin = kEnemyPlanMin;
        enemy->_planMax = kEnemyPlanMax;
    }
    // Nobody here is meant to fall over while waiting: the glowing head stays where the arrow
    // points however long the player holds the aim.
    for (Stage* stage : {&first, &second}) {
        stage->player->_holdUprightWhileStanding = true;
        stage->enemy->_holdUprightWhileStanding = true;
    }
    second.root->SetActive(false);

    // The glowing head of the first enemy: a shell over its head, shown after the jump.
    engine::Transform* enemyHead = first.enemy->transform().parent()->Find("Head");
    auto& head = engine::GameObject::Create("HeadGlow", *enemyHead);
    auto& shell = engine::GameObject::Create("Glow", head.transform());
    shell.transform().SetLocalScale(Vector3::one() * 0.86f);
    shell.transform().SetLocalPosition({0, 0, -0.15f});
    auto& glow = shell.AddComponent<engine::MeshRenderer>();
    glow.mesh = engine::PrimitiveMesh::Sphere;
    auto headMaterial = engine::Material::Create("tutorial enemy head");
    glow.SetSharedMaterial(headMaterial);
    glow.sortingOrder = 3;
    head.SetActive(false);
    // The strike's aim point is the taught lift below where the launch should go: a launch flies
    // nearly straight, so the arrow has to point at the head itself to hit it.
    auto& aimPoint = engine::GameObject::Create(TutorialJoystick::kFirstTarget, first.enemy->transform());
    aimPoint.transform().SetLocalPosition(
        {0, kHeadHeight + kFirstAimAboveHead - TutorialJoystick::kFirstStrikeLift, 0});
    aimPoint.SetActive(false);

    // The aim point of the second strike follows the second enemy's body, like the first.
    engine::GameObject::Create(TutorialJoystick::kSecondTarget, second.enemy->transform())
        .transform()
        .SetLocalPosition({0, kHeadHeight + kAimAboveHead - TutorialJoystick::kSecondStrikeLift, 0});

    // Hint groups in the world: at the player until the jump, at the enemy until the first hit.
    auto& playerHints = engine::GameObject::Create("PlayerTutorial", first.root->transform());
    WorldText(playerHints.transform(), "Jump", {-2, -7, 0}, "Jump!", 1.2f);
    auto& enemyHints = engine::GameObject::Create("EnemyTutorial", first.root->transform());
    WorldText(enemyHints.transform(), "Here", {5, -7, 0}, "Hit the head!", 1.0f);
    enemyHints.SetActive(false);
    WorldText(second.root->transform(), "Strike", {0, -6.5f, 0}, "Strike the second enemy!", 1.0f);

    // Instructions on screen: a compact panel at the bottom, below the ground, so that nothing of
    // the fight is hidden.
    auto& canvas = ui::CanvasUnder(&root.transform(), "TutorialCanvas", 30);
    auto& screen = *canvas.GetComponent<engine::RectTransform>();
    auto& panel = ui::Rect(screen, "TutorialPanel", {0.5f, 0}, {0, 150}, {940, 170});
    ui::AddImage(panel, Color(0.08f, 0.1f, 0.16f, 0.7f)).raycastTarget = false;
    auto& texts = ui::Stretch(panel, "Texts");
    auto& jumpText = ui::Stretch(texts, "Text 1");
    ui::AddText(jumpText, "Drag up and release to jump", 52, Color::white()).raycastTarget = false;
    auto& strikeText = ui::Stretch(texts, "Text 2");
    ui::AddText(strikeText, "Aim at the glowing head and release", 44, Color::white()).raycastTarget = false;
    strikeText.gameObject().SetActive(false);
    // A hand that sweeps once over the touch area; it belongs to the jump's instruction and goes
    // with it.
    auto& hand = BuildHand(jumpText, {0.5f, 1}, {0, 1000});
    hand.gameObject().AddComponent<SwipeTutorialHandController>();

    // A red flash over the play field when a release is refused.
    auto& feedbackCanvas = ui::CanvasUnder(&root.transform(), "WrongActionCanvas", 40);
    auto& border = ui::Stretch(*feedbackCanvas.GetComponent<engine::RectTransform>(), "Border");
    auto& borderImage = ui::AddImage(border, Color(0.9f, 0.12f, 0.1f, 0), engine::ImageShape::Rectangle);
    borderImage.raycastTarget = false;
    auto& feedback = border.gameObject().AddComponent<ScreenWrongActionFeedback>();
    feedback._border = &borderImage;
    feedback.SetBorderMaxAlpha(0.35f);

    // The black-out of the stage change, over everything.
    auto& blackOutCanvas = ui::CanvasUnder(&root.transform(), "StageCanvas", 60);
    auto& blackOut = ui::Stretch(*blackOutCanvas.GetComponent<engine::RectTransform>(), "StagePanel");
    auto& stagePanel = ui::AddImage(blackOut, Color(0, 0, 0, 0), engine::ImageShape::Rectangle);
    stagePanel.raycastTarget = false;

    JoystickParts parts = BuildJoystickArea(root.transform());
    auto& joystick = parts.area->AddComponent<TutorialJoystick>();
    joystick.background = parts.background;
    joystick.handle = parts.handle;
    first.player->_joystick = &joystick;
    second.player->_joystick = &joystick;

    tutorial._enemyControllerStage_1 = first.enemy;
    tutorial._enemyControllerStage_2 = second.enemy;
    tutorial._playerControllerStage_1 = first.player;
    tutorial._text_1 = &jumpText.gameObject();
    tutorial._text_2 = &strikeText.gameObject();
    tutorial._textObject = &texts.gameObject();
    tutorial._tutorialPanel = &panel.gameObject();
    tutorial._enemyTutorial = &enemyHints;
    tutorial._playerTutorial = &playerHints;
    tutorial._enemyHeadObject = &head;
    tutorial._enemyAimPoint = &aimPoint;
    tutorial._stage1 = first.root;
    tutorial._stage2 = second.root;
    tutorial._playerTutorialArrow = first.arrow->_spriteRenderer;
    tutorial._stagePanel = &stagePanel;
    tutorial._enemyHeadMaterial = headMaterial;
    tutorial._enemyBodyMaterial = first.enemy->_bodyMaterial;
    tutorial._enemyGloveMaterial = first.enemy->_glovesMaterial;
    return root;
}

}  // namespace content
