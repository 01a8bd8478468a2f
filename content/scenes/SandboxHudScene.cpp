/*
 * Builds a screen where the game's HUD pieces can be watched without playing, plus a director that
 * plays them from a timer. The builder makes each piece from images, texts and sprites, wires it
 * through the component's fields, and finally hands the pieces to the director. From then on the
 * director's Update() drives them: both bars change on each beat, while a coin, an emoji, a
 * message and the border take turns. The counters and the border are reached through Instance(),
 * not through the director's fields.
 */
#include "content/scenes/SandboxHudScene.h"

#include "content/scenes/SandboxKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/InGameLinearAbstractProgressBar.h"
#include "framework/ui/InGameRadialAbstractProgressBar.h"
#include "game/hud/CollectibleHUDCollector.h"
#include "game/hud/EmojiconTooltip.h"
#include "game/hud/MessageTooltip.h"
#include "game/hud/ScoreGroupUIController.h"
#include "game/hud/ScreenWrongActionFeedback.h"
#include "game/input/CameraProjector.h"

namespace content {
namespace {
using namespace engine;
using namespace content::sandbox;

// Both anchors get the same point, so the rectangle hangs from that point of its parent and
// sizeDelta is its actual size. To stretch with the parent, a caller must change an anchor
// afterwards, as the bar fills do.
RectTransform& Element(const char* name, RectTransform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& rt = RectTransform::Create(name, &parent);
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

// Plays the HUD pieces in turn, one beat every two seconds.
class SandboxHudDirector : public Behaviour {
    ENGINE_COMPONENT(SandboxHudDirector)
    Ref<EmojiconTooltip> emoji;
    Ref<MessageTooltip> message;
    Ref<KelvoGames::InGameLinearAbstractProgressBar> linear;
    Ref<KelvoGames::InGameRadialAbstractProgressBar> radial;
    Ref<GameObject> coinTemplate;
    int _beat = 0;
    int _coins = 0;
    float _next = 0.5f;

    void Update() override {
        if (Time::time() < _next) return;
        // The deadline moves on from its old value, not from the current time, so beats stay at
        // 0.5, 2.5, 4.5 even when a frame is late. After a long stall the missed beats run one per
        // frame.
        _next += 2;
        // Steps of three tenths modulo ten give 0, 0.3, 0.6, 0.9, 0.2, 0.5 and so on, reaching all
        // ten tenths before repeating, so the bars move both up and down. The radial bar gets the
        // complement: 0.7 when the linear one gets 0.3.
        const float fill = float((_beat * 3) % 10) / 10;
        if (linear) linear->SetValue(fill);
        if (radial) radial->SetValue(1 - fill);
        switch (_beat++ % 4) {
            case 0: {
                if (!coinTemplate) break;
                GameObject& coin = Instantiate(*coinTemplate, Vector3(0, -1, 0), Quaternion::identity());
                auto* collector = coin.GetComponent<CollectibleHUDCollector>();
                // Subscribed before Collect() so that the end of the flight cannot be missed. The
                // callback holds a bare pointer to the director, which therefore has to outlive
                // the flight.
                collector->CollectedFinishedEvent.Subscribe([this] {
                    // front() needs a group with at least one counter. The sum is raised after
                    // this call, so the first coin counts from 0 to 5 and the second from 5 to 10;
                    // without a group only the sum changes.
                    if (auto* group = ScoreGroupUIController::Instance())
                        group->_scoreUIControllers.front()->SetNumberWithAnimation(_coins, _coins + 5);
                    _coins += 5;
                });
                collector->Collect();
                break;
            }
            case 1:
                // The switch has already incremented _beat, so this case sees 2, 6, 10, 14; modulo
                // 8 that is 2, 6, 2, 6, and the two reactions alternate.
                if (emoji) emoji->Show(_beat % 8 < 4 ? EmojiconReactionType::Happy : EmojiconReactionType::Sad);
                break;
            case 2:
                if (message) message->ShowMessageSequence({"Nice!", "Keep going"});
                break;
            case 3:
                if (auto* border = ScreenWrongActionFeedback::Instance()) border->ShowAndHide();
                break;
        }
    }
};
}  // namespace

void BuildSandboxHudScene(Scene& scene) {
    Camera& camera = Camera::CreateMain();
    camera.backgroundColor = Color::FromBytes(60, 70, 90);
    camera.gameObject().AddComponent<CameraProjector>();
    Caption("sandbox-hud: counters, tooltips, border and bars");

    Canvas& canvas = Canvas::Create("HUD");
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    RectTransform& border = Element("border", root, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    border.gameObject().AddComponent<Image>().color = Color(0.9f, 0.1f, 0.1f, 0.35f);
    // The border spans 1080 by 1920 units and would otherwise take pointer hits meant for what
    // lies beneath it.
    border.gameObject().GetComponent<Image>()->raycastTarget = false;
    auto& feedback = canvas.gameObject().AddComponent<ScreenWrongActionFeedback>();
    feedback._border = border.gameObject().GetComponent<Image>();

    RectTransform& scores = Element("scores", root, {0, 1}, {0, 0}, {10, 10});
    scores.gameObject().AddComponent<ScoreGroupUIController>();
    // One row per counter. The rows are 120 apart and a counter is 100 high, which leaves a gap of
    // 20.
    const struct {
        ScoreType type;
        Color color;
        float y;
    } counters[] = {{ScoreType::Coin, Color(1, 0.8f, 0.2f), -200}, {ScoreType::Gem, Color(0.3f, 0.8f, 1), -320}};
    for (const auto& c : counters) {
        RectTransform& counter = Element("counter", scores, {0, 1}, {180, c.y}, {300, 100});
        RectTransform& icon = Element("icon", counter, {0, 0.5f}, {50, 0}, {80, 80});
        icon.gameObject().AddComponent<Image>().color = c.color;
        RectTransform& label = Element("text", counter, {0, 0.5f}, {190, 0}, {180, 90});
        auto& ui = counter.gameObject().AddComponent<ScoreUIController>();
        ui.type = c.type;
        ui._imageTransform = icon;
        ui._scoreText = label.gameObject().AddComponent<Text>();
        ui._scoreText->text.assign(1, '0');  // not `= "0"`: a false -Wstringop-overflow of GCC 12
    }

    RectTransform& barRoot = Element("bar", root, {0.5f, 0}, {0, 300}, {700, 60});
    auto& bar = barRoot.gameObject().AddComponent<KelvoGames::InGameLinearAbstractProgressBar>();
    // Two sliders of the same size lie on top of each other. The front one is created second and
    // so draws over the pale back one, which stays visible where its fill reaches further.
    RectTransform& back = Element("back", barRoot, {0.5f, 0.5f}, {0, 0}, {700, 60});
    RectTransform& front = Element("front", barRoot, {0.5f, 0.5f}, {0, 0}, {700, 60});
    for (RectTransform* layer : {&back, &front}) {
        RectTransform& fill = Element("fill", *layer, {0, 0}, {0, 0}, {0, 0});
        // Anchors at opposite corners with a zero sizeDelta let the fill span its slider.
        fill.anchorMax = {1, 1};
        fill.gameObject().AddComponent<Image>().color = layer == &back ? Color(1, 1, 1, 0.6f) : Color(0.3f, 0.9f, 0.4f);
        auto& slider = layer->gameObject().AddComponent<Slider>();
        slider.fillRect = fill;
    }
    bar._backSlider = back.gameObject().GetComponent<Slider>();
    bar._frontSlider = front.gameObject().GetComponent<Slider>();

    GameObject& ring = scene.CreateObject("ring");
    ring.transform().SetPosition({2, -2, 0});
    auto& ringSprite = ring.AddComponent<SpriteRenderer>();
    ringSprite.shape = SpriteShape::Ring;
    ringSprite.color = Color(1, 0.5f, 0.2f);
    auto& radial = ring.AddComponent<KelvoGames::InGameRadialAbstractProgressBar>();
    radial._progressBar = ringSprite;
    radial._moveUpAmount = 0.5f;

    GameObject& emojiObject = scene.CreateObject("emoji");
    emojiObject.transform().SetPosition({-2, 1.5f, 0});
    auto& emoji = emojiObject.AddComponent<EmojiconTooltip>();
    GameObject& bubble = GameObject::Create("bubble", emojiObject.transform());
    auto& bubbleSprite = bubble.AddComponent<SpriteRenderer>();
    bubbleSprite.shape = SpriteShape::RoundedRectangle;
    bubbleSprite.size = {1.6f, 1.2f};
    GameObject& icon = GameObject::Create("icon", bubble.transform());
    auto& iconSprite = icon.AddComponent<SpriteRenderer>();
    iconSprite.size = {0.8f, 0.8f};
    iconSprite.sortingOrder = 1;
    emoji._messageBg = bubbleSprite;
    emoji._icon = iconSprite;
    emoji._emojiGroupContainer = {
        {EmojiconReactionType::Happy,
         {{"smile", SpriteShape::Circle, Color(1, 0.8f, 0.1f)},
          {"grin", SpriteShape::RoundedRectangle, Color(1, 0.55f, 0.1f)}}},
        {EmojiconReactionType::Sad, {{"frown", SpriteShape::Arrow, Color(0.25f, 0.45f, 0.95f)}}},
    };

    RectTransform& messageBubble = Element("message", root, {0.5f, 0.5f}, {0, 250}, {700, 120});
    messageBubble.gameObject().AddComponent<Image>().color = Color(1, 1, 1, 0.85f);
    RectTransform& messageText = Element("text", messageBubble, {0.5f, 0.5f}, {0, 0}, {660, 100});
    auto& messageLabel = messageText.gameObject().AddComponent<Text>();
    messageLabel.color = Color(0.1f, 0.1f, 0.15f);
    auto& message = messageBubble.gameObject().AddComponent<MessageTooltip>();
    message._messageText = messageLabel;

    GameObject& coinTemplate = scene.CreateTemplate("coin");
    auto& coinSprite = coinTemplate.AddComponent<SpriteRenderer>();
    coinSprite.shape = SpriteShape::Circle;
    coinSprite.color = Color(1, 0.8f, 0.2f);
    coinTemplate.AddComponent<CollectibleHUDCollector>()._newScale = {0.1f, 0.1f, 0.1f};

    // Comes last because it needs references to the finished pieces. Update() tests each of them,
    // so a piece left unset just drops out of the show.
    auto& director = scene.CreateObject("director").AddComponent<SandboxHudDirector>();
    director.emoji = emoji;
    director.message = message;
    director.linear = bar;
    director.radial = radial;
    director.coinTemplate = coinTemplate;
}

}  // namespace content
