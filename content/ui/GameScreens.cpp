#include "content/ui/GameScreens.h"

#include <memory>

#include "content/ui/UiBuild.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/fighters/RadarManager.h"
#include "game/flow/LevelText.h"
#include "game/flow/UIController.h"
#include "game/hud/LevelProgressController.h"
#include "game/hud/MainPlayerProgressHandler.h"

namespace content {
namespace {
using engine::Color;
using engine::Vector2;

const Color kPanel{0.08f, 0.1f, 0.16f, 0.85f};
const Color kGreen{0.2f, 0.72f, 0.35f, 1};
const Color kOrange{0.95f, 0.55f, 0.15f, 1};
// The pop-ups draw over every other screen a level brings (the tutorial's instructions at 30, its
// stage black-out at 60); only the developers' debug panel (90) stays above them.
constexpr int kScreensOrder = 10;
// The pop-up card; the praise sits above it, clear of its title.
constexpr Vector2 kCardSize{860, 620};
constexpr Vector2 kPraiseSize{800, 160};
constexpr float kPraiseGap = 60;
constexpr int kPopupsOrder = 70;

engine::RectTransform& Popup(engine::RectTransform& root, const char* name, const char* title,
                             Color titleColor) {
    auto& panel = ui::Stretch(root, name);
    // Dark enough that hints left in the world do not read through; the card itself is opaque.
    ui::AddImage(panel, Color(0, 0, 0, 0.8f), engine::ImageShape::Rectangle);
    auto& card = ui::Rect(panel, "Card", {0.5f, 0.5f}, {0, 0}, kCardSize);
    ui::AddImage(card, Color(kPanel.r, kPanel.g, kPanel.b, 1));
    auto& caption = ui::Rect(card, "Title", {0.5f, 1}, {0, -130}, {800, 140});
    ui::AddText(caption, title, 96, titleColor);
    panel.gameObject().SetActive(false);
    return panel;
}

// A shape of the speaker icon: a plain image that lets clicks through to the toggle.
void IconPart(engine::RectTransform& parent, const char* name, Vector2 position, Vector2 size, Color color,
              engine::ImageShape shape = engine::ImageShape::Rectangle) {
    auto& part = ui::Rect(parent, name, {0.5f, 0.5f}, position, size);
    ui::AddImage(part, color, shape).raycastTarget = false;
}

// The sound toggle: a speaker with sound waves while on, with a cross while off. Composed of
// the UI's shapes; the waves are rings cut from discs by the button's own (opaque) colour, which
// is why the button is opaque.
engine::Toggle& SoundToggle(engine::RectTransform& hud, Vector2 position, Vector2 size) {
    const Color background(kPanel.r, kPanel.g, kPanel.b, 1);
    auto& button = ui::Rect(hud, "Sound", {0, 1}, position, size);
    ui::AddImage(button, background);
    auto& toggle = button.gameObject().AddComponent<engine::Toggle>();
    const Color white = Color::white();
    // The waves fan out from the mouth of the speaker at x = 0.
    auto& on = ui::Stretch(button, "On");
    IconPart(on, "OuterWave", {0, 0}, {80, 80}, white, engine::ImageShape::Ellipse);
    IconPart(on, "OuterCut", {0, 0}, {62, 62}, background, engine::ImageShape::Ellipse);
    IconPart(on, "InnerWave", {0, 0}, {44, 44}, white, engine::ImageShape::Ellipse);
    IconPart(on, "InnerCut", {0, 0}, {26, 26}, background, engine::ImageShape::Ellipse);
    IconPart(on, "Cover", {-22, 0}, {44, 84}, background);
    auto& off = ui::Stretch(button, "Off");
    const Color cross(1, 0.45f, 0.4f, 1);
    for (int i = 0; i < 5; ++i) {
        const float x = 10 + 6 * float(i), y = 12 - 6 * float(i);
        IconPart(off, "CrossDown", {x, y}, {9, 9}, cross);
        IconPart(off, "CrossUp", {x, -y}, {9, 9}, cross);
    }
    // The speaker itself: a magnet and a cone widening in steps towards the mouth.
    auto& speaker = ui::Stretch(button, "Speaker");
    IconPart(speaker, "Magnet", {-34, 0}, {14, 26}, white);
    IconPart(speaker, "Cone1", {-24, 0}, {8, 34}, white);
    IconPart(speaker, "Cone2", {-17, 0}, {8, 46}, white);
    IconPart(speaker, "Cone3", {-10, 0}, {8, 58}, white);
    IconPart(speaker, "Cone4", {-4, 0}, {6, 66}, white);
    toggle.onGraphic = &on.gameObject();
    toggle.offGraphic = &off.gameObject();
    return toggle;
}

}  // namespace

void BuildGameScreens(engine::Scene& scene) {
    auto& canvas = ui::CanvasUnder(nullptr, "Screens", kScreensOrder);
    auto& root = *canvas.GetComponent<engine::RectTransform>();
    auto& controller = canvas.gameObject().AddComponent<UIController>();
    (void)scene;

    // HUD: level label and progress bar at the top, replay button at the top right, vibration
    // toggle at the top left with the sound toggle beside it.
    auto& hud = ui::Stretch(root, "HUD");
    controller._hudPanel = &hud.gameObject();
    auto& label = ui::Rect(hud, "Level", {0.5f, 1}, {0, -110}, {500, 110});
    auto& levelText = label.gameObject().AddComponent<LevelText>();
    levelText._levelText = &ui::AddText(label, "Lv. 1", 84, Color::white());
    controller._levelText = &levelText;

    auto& bar = ui::Rect(hud, "Progress", {0.5f, 1}, {0, -200}, {560, 34});
    ui::AddImage(bar, Color(0, 0, 0, 0.35f)).raycastTarget = false;
    auto& fill = ui::Stretch(bar, "Fill");
    ui::AddImage(fill, kGreen).raycastTarget = false;
    auto& slider = bar.gameObject().AddComponent<engine::Slider>();
    slider.fillRect = &fill;
    slider.SetInteractable(false);
    auto& row = bar.gameObject().AddComponent<LevelProgressController>();
    row._levelSlider = &slider;
    auto& progress = hud.gameObject().AddComponent<MainPlayerProgressHandler>();
    progress._defaultProgressController = &row;
    controller._levelProgressController = &progress;

    auto& replay = ui::MakeIconButton(hud, "Replay", "replay", {1, 1}, {-110, -110}, {130, 130}, kOrange);
    controller._replayButton = &replay.gameObject();
    replay.onClick += [ui = engine::Ref<UIController>(controller)] {
        if (ui) ui->OnReplayBtnClick();
    };

    auto& haptic = ui::Rect(hud, "Vibration", {0, 1}, {110, -110}, {130, 130});
    ui::AddImage(haptic, kPanel);
    auto& toggle = haptic.gameObject().AddComponent<engine::Toggle>();
    auto& on = ui::AddIcon(haptic, "On", "vibration-on", 20).rectTransform()->gameObject();
    auto& off =
        ui::AddIcon(haptic, "Off", "vibration-off", 20, Color(1, 1, 1, 0.6f)).rectTransform()->gameObject();
    toggle.onGraphic = &on;
    toggle.offGraphic = &off;
    controller._hapticBtn = &toggle;
    controller._hapticOn = &on;
    controller._hapticOff = &off;
    // Beside the vibration toggle, in the same row: below it the HUD would reach further down
    // and take height from the play area (PlayArea), changing the arena.
    controller._soundBtn = &SoundToggle(hud, {255, -110}, {130, 130});

    // The tutorial hint, shown while a level waits for its first touch: low on the screen, below
    // the arena's ground line and where the thumb starts the drag, so it never crosses the fighters.
    auto& hint = ui::Rect(root, "Tutorial", {0.5f, 0}, {0, 220}, {900, 120});
    ui::AddText(hint, "Drag, aim and release!", 64, Color::white());
    controller._tutorialPanel = &hint.gameObject();

    // The praise for a hit on the enemy's head: shown while its animator plays.
    auto& praise = ui::Rect(root, "Praise", {0.5f, 0.5f}, {0, (kCardSize.y + kPraiseSize.y) * 0.5f + kPraiseGap},
                            kPraiseSize);
    ui::AddText(praise, "Headshot!", 110, Color(1, 0.85f, 0.2f));
    auto& praiseText = ui::Stretch(praise, "Shown");
    (void)praiseText;
    auto feedback = std::make_shared<engine::AnimatorController>();
    feedback->AddParameter("play").AddState("hidden").AddState("shown");
    feedback->AddTransition("hidden", "shown", {{"play", true}});
    feedback->AddTransition("shown", "hidden", {{"play", false}});
    auto& animatorObject = engine::GameObject::Create("PraiseAnimator", root.transform());
    auto& animator = animatorObject.AddComponent<engine::Animator>();
    animator.controller = feedback;
    controller._feedbackAnimator = &animator;
    engine::Ref<engine::GameObject> praiseObject(praise.gameObject());
    animator.stateChanged += [praiseObject](const std::string&, const std::string& to) {
        if (praiseObject) praiseObject->SetActive(to == "shown");
    };
    praise.gameObject().SetActive(false);

    // The pop-ups, on their own canvas above the level's screens.
    auto& popups = *ui::CanvasUnder(nullptr, "Popups", kPopupsOrder).GetComponent<engine::RectTransform>();
    auto& levelUp = Popup(popups, "LevelUp", "You win!", Color(1, 0.85f, 0.2f));
    auto& next =
        ui::MakeButton(*levelUp.transform().Find("Card")->gameObject().GetComponent<engine::RectTransform>(),
                       "Next", "Next level", {0.5f, 0}, {0, 200}, {560, 150}, kGreen);
    next.onClick += [ui = engine::Ref<UIController>(controller)] {
        if (ui) ui->OnNextLevelBtnClick();
    };
    controller._levelUpPanel = &levelUp.gameObject();

    auto& gameOver = Popup(popups, "GameOver", "You lost", Color(1, 0.4f, 0.35f));
    auto& again =
        ui::MakeButton(*gameOver.transform().Find("Card")->gameObject().GetComponent<engine::RectTransform>(),
                       "Replay", "Try again", {0.5f, 0}, {0, 200}, {560, 150}, kOrange);
    again.onClick += [ui = engine::Ref<UIController>(controller)] {
        if (ui) ui->OnReplayBtnClick();
    };
    controller._gameOverPanel = &gameOver.gameObject();

    // The radar at the screen's edge, pointing at an off-screen enemy.
    auto& radarObject = engine::GameObject::Create("Radar", canvas.transform());
    auto& radar = radarObject.AddComponent<RadarManager>();
    auto& pointer = ui::Rect(root, "RadarPointer", {0, 0}, {0, 0}, {110, 110});
    auto& ring = ui::AddImage(pointer, Color(0.95f, 0.3f, 0.3f, 0.9f), engine::ImageShape::Ellipse);
    ring.raycastTarget = false;
    auto& pulse = ui::Rect(pointer, "Pulse", {0.5f, 0.5f}, {0, 0}, {150, 150});
    auto& pulseImage = ui::AddImage(pulse, Color(1, 1, 1, 0.5f), engine::ImageShape::Ellipse);
    pulseImage.type = engine::ImageType::Filled;
    pulseImage.fillMethod = engine::FillMethod::Radial360;
    pulseImage.raycastTarget = false;
    radar._radarParent = &pointer;
    radar._radar = &ring;
    radar._progress = &pulseImage;
    radar._images = {engine::Ref<engine::Image>(ring), engine::Ref<engine::Image>(pulseImage)};
}

}  // namespace content
