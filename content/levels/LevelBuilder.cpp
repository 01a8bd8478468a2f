/*
 * Turns a level definition into a template object tree: arena pieces first, then the two fighters,
 * the enemy's warning signs, the joystick and the aiming arrow. The palette is settled on the root
 * before any piece is built, because coloured scenery is tinted with it while the pieces go up.
 * Each piece passes through small lookups for tag, colour and block style, then gets a visual
 * child, a collider and, for some kinds, a behaviour. Fighters come next, so that tuning values,
 * the player's transform and the joystick can be written into their controllers before the root is
 * returned. Nothing is undone on failure, so an exception leaves a partly built template in the
 * scene.
 */
#include "content/levels/LevelBuilder.h"

#include "content/Icons.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/fighters/EnemyController.h"
#include "game/fighters/HumanoidHealthController.h"
#include "game/fighters/MovingPlatform.h"
#include "game/fighters/PlayerArrow.h"
#include "game/fighters/PlayerController.h"
#include "game/fighters/Trampoline.h"
#include "game/fighters/VariableJoystick.h"
#include "game/fighters/WarningSign.h"
#include "game/flow/ArenaBlockLook.h"
#include "game/flow/EnvironmentItemController.h"
#include "game/flow/LevelLook.h"

namespace content {
namespace {

// Above the fighters, their trails and health bars.
constexpr int kWarningSortingOrder = 30;
// How far an authored scenery colour is drawn towards the backdrop's far colour.
constexpr float kSceneryHaze = 0.55f;

// Platforms share the ground tag, so code that tests tags cannot tell a moving platform from fixed
// ground.
const char* TagOf(PieceKind kind) {
    switch (kind) {
        case PieceKind::Ground:
        case PieceKind::Platform: return "ground";
        case PieceKind::Wall: return "wall";
        case PieceKind::Obstacle: return "obstacle";
        case PieceKind::Trampoline: return "trampoline";
        case PieceKind::Scenery: return "Untagged";
    }
    return "Untagged";
}

engine::Color DefaultColor(PieceKind kind) {
    switch (kind) {
        case PieceKind::Ground: return engine::Color::FromBytes(94, 160, 92);
        case PieceKind::Wall: return engine::Color::FromBytes(120, 110, 130);
        case PieceKind::Obstacle: return engine::Color::FromBytes(230, 120, 60);
        case PieceKind::Trampoline: return engine::Color::FromBytes(240, 200, 40);
        case PieceKind::Platform: return engine::Color::FromBytes(150, 120, 90);
        case PieceKind::Scenery: return engine::Color::FromBytes(58, 110, 165);
    }
    return engine::Color::white();
}

// Obstacle and scenery both leave the switch and take the obstacle style. AddLook returns before
// asking for scenery's style, so that case merely keeps the switch complete.
BlockStyle StyleOf(PieceKind kind) {
    switch (kind) {
        case PieceKind::Ground: return BlockStyle::Ground;
        case PieceKind::Wall: return BlockStyle::Wall;
        case PieceKind::Trampoline: return BlockStyle::Trampoline;
        case PieceKind::Platform: return BlockStyle::Platform;
        case PieceKind::Obstacle:
        case PieceKind::Scenery: break;
    }
    return BlockStyle::Obstacle;
}

// Expects a literal of the form "#RRGGBB": the pairs are read at offsets 1, 3 and 5, past the
// hash, without a length check. "#2E3A59" gives 46, 58, 89. std::stoi throws when a pair does not
// start with a hex digit.
engine::Color Hex(const char* hex) {
    auto byte = [hex](int at) { return std::stoi(std::string(hex + at, 2), nullptr, 16); };
    return engine::Color::FromBytes(byte(1), byte(3), byte(5));
}

// Builds the visible part of a piece as a child called "Mesh". Scaling that child instead of the
// piece keeps the piece's own scale out of its collider, which BuildPiece sizes in level units.
void AddLook(engine::GameObject& object, const PieceDefinition& piece, const engine::MaterialPtr& groundMaterial,
             const ScenePalette& palette) {
    auto& look = engine::GameObject::Create("Mesh", object.transform());
    // Ground takes the common material when one was given and the piece has no colour of its own.
    // That material belongs to other pieces too, so nothing below may recolour it.
    const bool sharedGround = piece.kind == PieceKind::Ground && !piece.color && groundMaterial;
    auto material = sharedGround ? groundMaterial : engine::Material::Create(std::string(ToString(piece.kind)));
    const engine::Color color = piece.color.value_or(DefaultColor(piece.kind));
    if (piece.kind == PieceKind::Scenery) {
        // Scenery sits behind the play plane: a block and a cap, in the authored colour or in one
        // of the scenery palette's, chosen when the level is built.
        look.transform().SetLocalPosition({0, 0, 3});
        auto& base = look.AddComponent<engine::MeshRenderer>();
        base.mesh = engine::PrimitiveMesh::Box;
        base.sortingOrder = -10;
        look.transform().SetLocalScale({piece.size.x, piece.size.y, 1});
        auto& capObject = engine::GameObject::Create("Top", look.transform());
        // The cap is a child of the scaled block, so its numbers are fractions of the block's
        // size. On a block 4 wide and 10 high it is 4.4 wide and 1.5 high, centred on the top
        // edge.
        capObject.transform().SetLocalPosition({0, 0.5f, -0.1f});
        capObject.transform().SetLocalScale({1.1f, 0.15f, 1});
        auto& cap = capObject.AddComponent<engine::MeshRenderer>();
        cap.mesh = engine::PrimitiveMesh::Box;
        // One above the block, so the cap covers it, and still below the -5 of the arena blocks.
        cap.sortingOrder = -9;
        if (piece.color) {
            // Far things are paler: the block takes on much of the backdrop's far colour.
            material->SetColor(engine::Material::kColor, engine::Color::Lerp(color, palette.farHills, kSceneryHaze));
            base.SetSharedMaterial(material);
            cap.SetSharedMaterial(material);
            return;
        }
        // Without an authored colour the choice is left to this component, which gets both
        // renderers and the four candidate materials.
        auto& item = look.AddComponent<EnvironmentItemController>();
        item._base = &base;
        item._top = &cap;
        for (const char* hex : {"#2E3A59", "#3A6EA5", "#44507A", "#2F5D73"}) {
            auto m = engine::Material::Create("scenery");
            m->SetColor(engine::Material::kColor, Hex(hex));
            item._materials.push_back(m);
        }
        return;
    }
    // A piece with its own material gets its fill colour and an outline at 60% of each channel,
    // alpha unchanged: the platform's 150, 120, 90 is outlined in 90, 72, 54.
    if (!sharedGround) {
        material->SetColor(engine::Material::kColor, color);
        material->SetColor(engine::Material::kOutlineColor, engine::Color(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a));
    }
    look.transform().SetLocalScale({piece.size.x, piece.size.y, 1});
    auto& block = look.AddComponent<ArenaBlockLook>();
    block.style = StyleOf(piece.kind);
    block.SetSharedMaterial(material);
    block.sortingOrder = -5;
}

// The index is the piece's place in the level's list and goes into the object's name, which tells
// pieces of one kind apart.
void BuildPiece(engine::Transform& parent, const PieceDefinition& piece, int index,
                const engine::MaterialPtr& groundMaterial, const ScenePalette& palette) {
    auto& object = engine::GameObject::Create(std::string(ToString(piece.kind)) + " " + std::to_string(index), parent);
    object.SetTag(TagOf(piece.kind));
    object.transform().SetLocalPosition({piece.position.x, piece.position.y, 0});
    object.transform().SetLocalEulerAngles({0, 0, piece.rotation});
    AddLook(object, piece, groundMaterial, palette);
    // Scenery stops here with no collider, so fighters pass in front of it.
    if (piece.kind == PieceKind::Scenery) return;
    object.AddComponent<engine::BoxCollider>().SetSize({piece.size.x, piece.size.y, kPieceDepth});
    if (piece.kind == PieceKind::Trampoline) object.AddComponent<Trampoline>();
    if (piece.kind == PieceKind::Platform) {
        // Kinematic, so it carries and pushes the fighters it meets.
        object.AddComponent<engine::Rigidbody>().SetKinematic(true);
        auto& motion = object.AddComponent<MovingPlatform>();
        // A duration of zero or less switches that motion off, though its target is still copied.
        // Moving and turning are switched separately, so a platform can do either, both or
        // neither.
        motion._move = piece.motion.moveDuration > 0;
        motion._moveToPosition = {piece.motion.moveTo.x, piece.motion.moveTo.y, 0};
        motion._moveDuration = piece.motion.moveDuration;
        motion._rotate = piece.motion.rotateDuration > 0;
        motion._rotateToPosition = {0, 0, piece.motion.rotateTo};
        motion._rotateDuration = piece.motion.rotateDuration;
    }
}

// A red-rimmed yellow warning triangle with an exclamation mark, drawn over the arena; a plain
// red triangle stands in for it when its icon cannot be loaded.
engine::GameObject& BuildWarningSign(engine::Transform& parent, const char* name, bool onRight) {
    auto& sign = engine::GameObject::Create(name, parent);
    sign.transform().SetLocalPosition({onRight ? 8.0f : -8.0f, 6, 0});
    sign.AddComponent<WarningSign>()._onRight = onRight;
    auto& icon = engine::GameObject::Create("Icon", sign.transform());
    auto& sprite = icon.AddComponent<engine::SpriteRenderer>();
    sprite.shape = engine::SpriteShape::Triangle;
    sprite.sprite = Icon("warning");
    sprite.size = {2.6f, 2.3f};
    sprite.color = engine::Color::white();
    sprite.sortingOrder = kWarningSortingOrder;
    // Starts hidden; the enemy's controller keeps a pointer to the sign and can show it later.
    sign.SetActive(false);
    return sign;
}

}  // namespace

// The signs hang from the level root and not from the enemy, so they keep their place while the
// fighter moves.
void AddEnemyWarnings(EnemyController& enemy, engine::Transform& levelRoot) {
    enemy._warningObjectLeft = &BuildWarningSign(levelRoot, "WarningLeft", false);
    enemy._warningObjectRight = &BuildWarningSign(levelRoot, "WarningRight", true);
}

// Returns the bare parts without a joystick component, so the caller chooses the component and
// connects the ring and the knob to it.
JoystickParts BuildJoystickArea(engine::Transform& levelRoot) {
    // The whole screen is the touch area; the ring appears under the finger.
    auto& canvas = ui::CanvasUnder(&levelRoot, "JoystickCanvas", 0);
    auto& area = ui::Stretch(*canvas.GetComponent<engine::RectTransform>(), "Joystick");
    // Fully transparent, yet still an image that can receive touches, which an empty rectangle
    // would not offer.
    ui::AddImage(area, engine::Color(0, 0, 0, 0), engine::ImageShape::Rectangle);
    auto& ring = ui::Rect(area, "Background", {0.5f, 0.5f}, {0, 0}, {320, 320});
    // Ring and knob ignore touches, so a finger on them still reaches the area behind. The knob is
    // the ring's child and moves along with it.
    ui::AddImage(ring, engine::Color(1, 1, 1, 0.25f), engine::ImageShape::Ellipse).raycastTarget = false;
    auto& knob = ui::Rect(ring, "Handle", {0.5f, 0.5f}, {0, 0}, {130, 130});
    ui::AddImage(knob, engine::Color(1, 1, 1, 0.6f), engine::ImageShape::Ellipse).raycastTarget = false;
    return {&area.gameObject(), &ring, &knob};
}

PlayerArrow& BuildPlayerArrow(engine::Transform& fighterRoot) {
    // Drawn from the player's hips behind the fighter.
    auto& arrowObject = engine::GameObject::Create("PlayerArrow", fighterRoot);
    auto& sprite = arrowObject.AddComponent<engine::SpriteRenderer>();
    sprite.shape = engine::SpriteShape::Arrow;
    // The pivot is the middle of the bottom edge, so a growing height stretches the arrow away
    // from the hips and not to both sides of them.
    sprite.pivot = {0.5f, 0};
    // With zero length here and both gradient ends transparent below, the arrow cannot be seen
    // until its length and colours are set.
    sprite.size = {1, 0};
    sprite.sortingOrder = -2;
    auto gradient = engine::Material::Create("arrow");
    gradient->SetColor(engine::SpriteRenderer::kGradientStart, engine::Color(1, 1, 1, 0));
    gradient->SetColor(engine::SpriteRenderer::kGradientEnd, engine::Color(1, 1, 1, 0));
    sprite.SetSharedMaterial(gradient);
    auto& arrow = arrowObject.AddComponent<PlayerArrow>();
    arrow._spriteRenderer = &sprite;
    // The same material the renderer draws with, so colours written through the component show on
    // the arrow.
    arrow._gradientMaterial = gradient;
    arrow._minColor = engine::Color(1, 1, 0.6f, 1);
    arrow._maxColor = engine::Color(1, 0.25f, 0.1f, 1);
    return arrow;
}

// Picks a palette from the level's name, so a level keeps its look from run to run. Renaming the
// level, or reordering or adding entries, can change it.
ScenePalette BuiltInPalette(const std::string& levelName) {
    struct Entry {
        const char *skyTop, *skyBottom, *far, *near;
        bool city;
    };
    // Day, late afternoon, dusk over a town, and a mint morning: light, soft skies behind the
    // saturated fighters, the skyline a step darker than the sky it stands against.
    static constexpr Entry kPalettes[] = {
        {"#4F8FD8", "#CDE8F2", "#9FC6D6", "#6FA58F", false},
        {"#E98B5B", "#F8D9A0", "#E3B08C", "#B9826E", false},
        {"#5B5C9E", "#E7B7B0", "#A893B4", "#6E628E", true},
        {"#62B8B0", "#E4F3DC", "#A9D4BE", "#76AE8E", false},
    };
    unsigned sum = 0;
    // Adds up the bytes as unsigned, so letters outside ASCII count the same on every platform.
    // "Ab" gives 65 + 98 = 163, and 163 % 4 = 3 picks the last entry; an empty name picks the
    // first.
    for (unsigned char c : levelName) sum += c;
    const Entry& e = kPalettes[sum % std::size(kPalettes)];
    return {Hex(e.skyTop), Hex(e.skyBottom), Hex(e.far), Hex(e.near), e.city};
}

// Puts the look on the parent itself and the pieces under a child called "Arena".
void BuildArena(engine::Transform& parent, const LevelDefinition& level, const engine::MaterialPtr& groundMaterial) {
    auto& arena = engine::GameObject::Create("Arena", parent);
    auto& look = parent.gameObject().AddComponent<LevelLook>();
    look.palette = level.palette.value_or(BuiltInPalette(level.name));
    for (size_t i = 0; i < level.pieces.size(); ++i)
        BuildPiece(arena.transform(), level.pieces[i], int(i), groundMaterial, look.palette);
    // Finds the lowest top edge among the ground pieces. The flag lets the first one replace the
    // field's initial value, which would otherwise take part in the minimum. Ground at height -4
    // and 2 tall has its top at -3; another at -1 and 4 tall has it at 1, so the result is -3.
    // Rotation is not counted, and a level without ground keeps the initial value.
    bool first = true;
    for (const PieceDefinition& piece : level.pieces)
        if (piece.kind == PieceKind::Ground) {
            const float top = piece.position.y + piece.size.y * 0.5f;
            look.groundTop = first ? top : std::min(look.groundTop, top);
            first = false;
        }
}

engine::GameObject& BuildLevelTemplate(engine::Scene& scene, const LevelDefinition& level,
                                       const FighterTemplates& templates, const engine::MaterialPtr& groundMaterial) {
    auto& root = scene.CreateTemplate(level.name);
    BuildArena(root.transform(), level, groundMaterial);

    // The casts hold because no controller factory is passed, so BuildFighter makes a
    // PlayerController for true and an EnemyController for false. Passing a factory here would
    // break that.
    auto& player = static_cast<PlayerController&>(BuildFighter(root.transform(), true, level.playerSpawn, templates));
    auto& enemy = static_cast<EnemyController&>(BuildFighter(root.transform(), false, level.enemySpawn, templates));
    // A tuning key that is absent leaves the value the fighter was built with. Values are taken as
    // they stand, with no range check.
    if (auto it = level.tuning.find("playerHealth"); it != level.tuning.end())
        player.HealthController()->_startHealth = it->second;
    if (auto it = level.tuning.find("enemyHealth"); it != level.tuning.end())
        enemy.HealthController()->_startHealth = it->second;
    if (auto it = level.tuning.find("enemyPlanSeconds"); it != level.tuning.end()) {
        // The default wait of 1.5 to 2.5 s is 2 s give or take a quarter; a level keeps the spread.
        enemy._planMin = it->second * 0.75f;
        // A level that asks for 4 seconds gets waits from 3 to 5.
        enemy._planMax = it->second * 1.25f;
    }
    enemy._playerTransform = &player.transform();
    AddEnemyWarnings(enemy, root.transform());

    JoystickParts parts = BuildJoystickArea(root.transform());
    // The component sits on the touch area itself, the one part of the joystick that receives
    // touches.
    auto& joystick = parts.area->AddComponent<VariableJoystick>();
    joystick.background = parts.background;
    joystick.handle = parts.handle;
    player._joystick = &joystick;
    BuildPlayerArrow(player.transform());
    return root;
}

}  // namespace content
