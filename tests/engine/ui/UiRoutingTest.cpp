/*
 * Drives canvas layout, pointer routing, widgets and drawing through a small scene that each test
 * builds inside LoadScene. Scripted presses, drags and releases are queued on the input first; a
 * following Step() lets the engine deliver them, after which the tests read a shared event log,
 * widget state or pixels. Two units run side by side: elements are placed in canvas units from the
 * centre, while input, corners and pixels are in screen pixels with y growing upwards. At the
 * fixture's 540 by 960 screen one canvas unit is half a pixel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// One log for all recorders, so the order of events across different objects can be checked too.
// It outlives a single test and has to be cleared before the next.
std::vector<std::string> g_log;

// Records every pointer event it gets, under its object's name.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
    ENGINE_COMPONENT(Recorder)
    void OnPointerDown(PointerEventData&) override { g_log.push_back(gameObject().GetName() + ".down"); }
    void OnDrag(PointerEventData&) override { g_log.push_back(gameObject().GetName() + ".drag"); }
    void OnPointerUp(PointerEventData&) override { g_log.push_back(gameObject().GetName() + ".up"); }
    void OnPointerClick(PointerEventData&) override { g_log.push_back(gameObject().GetName() + ".click"); }
};

// Gives each test the same screen size, an empty log and a scripted pointer.
class UiRoutingTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        // The test framework calls only the most derived SetUp, so the base has to be called by
        // hand, before anything here relies on it.
        HeadlessFixture::SetUp();
        g_log.clear();
        input = &ScriptedInput::Install();
        // Set anew for each test, because the layout test changes the screen size as it runs.
        Screen::SetSize(540, 960);  // half the reference resolution: scale factor 0.5
    }
    // An image element of `size` canvas units centred at `at` canvas units from the centre.
    static Image& Box(const char* name, RectTransform& parent, Vector2 at, Vector2 size) {
        RectTransform& rt = RectTransform::Create(name, &parent);
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        return rt.gameObject().AddComponent<Image>();
    }
    // Dereferenced without a check: the canvas's object must carry a RectTransform.
    static RectTransform& Root(Canvas& c) { return *c.GetComponent<RectTransform>(); }
    ScriptedInput* input = nullptr;
};

TEST_F(UiRoutingTest, CanvasScalesFromTheReferenceAndCornersAreScreenPixels) {
    RectTransform* box = nullptr;
    LoadScene("ui", [&](Scene&) {
        Canvas& canvas = Canvas::Create();
        // Moving the pivot leaves anchoredPosition as it is, so the box shifts: its bottom-left
        // corner, no longer its middle, now sits at (100, 200).
        box = Box("box", Root(canvas), {100, 200}, {200, 100}).rectTransform();
        box->pivot = {0, 0};
    });
    EXPECT_FLOAT_EQ(Root(*box->canvas()).GetComponent<Canvas>()->scaleFactor(), 0.5f);
    auto corners = box->GetWorldCorners();
    // The pivot (bottom-left) at centre + (100, 200) canvas units = (270 + 50, 480 + 100) pixels.
    EXPECT_NEAR(corners[0].x, 320, 1e-3);
    EXPECT_NEAR(corners[0].y, 580, 1e-3);
    // Corner 2 is the top-right: half of 200 by 100 units added to (320, 580) gives (420, 630).
    EXPECT_NEAR(corners[2].x, 420, 1e-3);
    EXPECT_NEAR(corners[2].y, 630, 1e-3);
    // Stretched anchors follow the parent; SetPosition lands the pivot on a screen point.
    box->anchorMin = {0, 0};
    box->anchorMax = {1, 0};
    // With anchors spread apart, sizeDelta is added to the span between them: 1080 units of parent
    // width less 100 leaves 980. Across y the anchors coincide, so 50 is the plain height.
    box->sizeDelta = {-100, 50};
    box->anchoredPosition = {0, 0};
    EXPECT_NEAR(box->rect().width, 1080 - 100, 1e-3);
    box->SetPosition({10, 20, 0});
    EXPECT_NEAR(box->position().x, 10, 1e-3);
    EXPECT_NEAR(box->position().y, 20, 1e-3);
}

// The steps build on one another, so their order matters. No frame runs between a change and the
// reads after it: the layout must be up to date as soon as it is asked for.
TEST_F(UiRoutingTest, LayoutFollowsEveryChangeOfTheScreenTheCanvasAndTheElementsTurn) {
    Canvas* canvas = nullptr;
    RectTransform* box = nullptr;
    LoadScene("ui", [&](Scene&) {
        canvas = &Canvas::Create();
        box = Box("box", Root(*canvas), {0, 0}, {200, 100}).rectTransform();
    });
    // Each step changes one thing the layout depends on, after the layout was read.
    struct Step {
        const char* what;
        void (*change)(Canvas&, RectTransform&);
        float factor;
        // The centre of the screen plus the turned half size times the factor. At first that is
        // (270, 480) + (100, 50) * 0.5 = (320, 505).
        Vector2 topRight;  // screen pixels
    };
    const Step steps[] = {
        {"half the reference", [](Canvas&, RectTransform&) {}, 0.5f, {320, 505}},
        {"the reference size", [](Canvas&, RectTransform&) { Screen::SetSize(1080, 1920); }, 1, {640, 1010}},
        {"the height alone counts",
         [](Canvas& c, RectTransform&) {
             // At 1080 by 960 the width ratio is 1 and the height ratio 0.5; a match of 1 takes
             // the height's alone.
             c.matchWidthOrHeight = 1;
             Screen::SetSize(1080, 960);
         },
         0.5f,
         {590, 505}},
        {"a smaller reference",
         [](Canvas& c, RectTransform&) {
             c.referenceResolution = {540, 480};
         },
         2,
         {740, 580}},
        {"a quarter turn",
         [](Canvas&, RectTransform& b) {
             // A quarter turn anticlockwise takes the half size (100, 50) to (-50, 100); doubled
             // and added to (540, 480) it gives (440, 680).
             b.transform().SetLocalEulerAngles({0, 0, 90});
         },
         2,
         {440, 680}},
        {"turned back",
         [](Canvas&, RectTransform& b) {
             b.transform().SetLocalEulerAngles({0, 0, 0});
         },
         2,
         {740, 580}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(*canvas, *box);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), step.factor);
        const auto corners = box->GetWorldCorners();
        EXPECT_NEAR(corners[2].x, step.topRight.x, 1e-2);
        EXPECT_NEAR(corners[2].y, step.topRight.y, 1e-2);
    }
}

TEST_F(UiRoutingTest, PressDragReleaseAndClickGoToTheTopmostTargetsHandlers) {
    LoadScene("ui", [&](Scene&) {
        Canvas& canvas = Canvas::Create();
        Image& back = Box("back", Root(canvas), {0, 0}, {400, 400});
        back.gameObject().AddComponent<Recorder>();
        // A child over it without handlers: its events bubble to the parent's recorder.
        Box("child", *back.rectTransform(), {0, 0}, {100, 100});
        // A sibling drawn later covers part of "back".
        Image& front = Box("front", Root(canvas), {150, 0}, {200, 200});
        front.gameObject().AddComponent<Recorder>();
        // A non-target image on top is transparent to the pointer.
        Box("glass", Root(canvas), {0, 0}, {1000, 1000}).raycastTarget = false;
    });
    // Centre of the screen: "child" (no handlers) inside "back".
    input->PressAt({270, 480});
    // Still inside "child", which spans x from 245 to 295, and short of "front", which starts at
    // 295. Releasing over the pressed target is what lets the click follow.
    input->DragTo({280, 480});
    input->Release();
    // Press, drag and release all wait for this one step, and none may be lost or merged.
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"back.down", "back.drag", "back.up", "back.click"}));

    // On "front" (drawn after "back"), released outside: up but no click.
    g_log.clear();
    // x = 345 lies within both "back" (170 to 370) and "front" (295 to 395), so the drawing order
    // decides.
    input->PressAt({270 + 75, 480});
    Step();
    EXPECT_TRUE(EventSystem::Get().IsPointerOverGameObject(0));
    input->ReleaseAt({10, 10});
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"front.down", "front.up"}));
    EXPECT_FALSE(EventSystem::Get().IsPointerOverGameObject());

    // Nothing under the pointer: nobody hears anything.
    g_log.clear();
    input->PressAt({5, 5});
    input->Release();
    Step();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(UiRoutingTest, ButtonToggleAndSliderEvents) {
    Button* button = nullptr;
    Toggle* toggle = nullptr;
    Slider* slider = nullptr;
    GameObject *on = nullptr, *off = nullptr;
    LoadScene("ui", [&](Scene&) {
        Canvas& canvas = Canvas::Create();
        Image& b = Box("button", Root(canvas), {0, 600}, {300, 100});
        button = &b.gameObject().AddComponent<Button>();
        button->targetGraphic = &b;
        Image& t = Box("toggle", Root(canvas), {0, 300}, {100, 100});
        on = &Box("on", *t.rectTransform(), {0, 0}, {50, 50}).gameObject();
        off = &Box("off", *t.rectTransform(), {0, 0}, {50, 50}).gameObject();
        toggle = &t.gameObject().AddComponent<Toggle>();
        toggle->onGraphic = on;
        toggle->offGraphic = off;
        Image& s = Box("slider", Root(canvas), {0, -300}, {800, 60});
        // The fill has no size of its own, so its extent comes from the anchors that the slider
        // moves.
        RectTransform& fill = Box("fill", *s.rectTransform(), {0, 0}, {0, 0}).rectTransform()[0];
        slider = &s.gameObject().AddComponent<Slider>();
        slider->fillRect = &fill;
        slider->SetMaxValue(10);
    });
    int clicks = 0;
    std::vector<bool> toggled;
    std::vector<float> values;
    // These handlers hold references to locals, so they must not fire once the test body has
    // ended.
    button->onClick += [&] { ++clicks; };
    toggle->onValueChanged += [&](bool v) { toggled.push_back(v); };
    slider->onValueChanged += [&](float v) { values.push_back(v); };
    auto centre = [](Component& c) { return Vector2(c.GetComponent<RectTransform>()->position()); };

    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    input->PressAt(centre(*button));
    // A step while the button is still held, since the pressed tint would be gone after the
    // release.
    Step();
    EXPECT_LT(button->targetGraphic->tint.r, 1.0f);  // pressed look
    input->Release();
    Step();
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    input->PressAt(centre(*button));
    input->Release();
    Step();
    EXPECT_EQ(clicks, 1);

    // The press lands on the "on" box, which has no handlers, and reaches the toggle as its
    // parent.
    input->PressAt(centre(*toggle));
    input->Release();
    Step();
    EXPECT_EQ(toggled, std::vector<bool>{false});
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(toggled.size(), 1u);
    EXPECT_TRUE(on->activeSelf());

    // The slider spans 400 pixels around x = 270: a press at three quarters gives 7.5, dragging
    // past the end clamps to 10; its fill follows.
    Vector2 s = centre(*slider);
    // The track starts at x = 70, so this press at 370 is 300 of 400 pixels along: 0.75 * 10 =
    // 7.5.
    input->PressAt({s.x + 100, s.y});
    input->DragTo({s.x + 500, s.y});
    input->Release();
    Step();
    // The release adds no third value. A wrong count stops the test here, before the entries are
    // indexed.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], 7.5f, 1e-3);
    EXPECT_FLOAT_EQ(values[1], 10);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1);
    // Clamped to the lower end, and the fill's anchor follows at once, without a step.
    slider->SetValue(-5);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0);
}

TEST_F(UiRoutingTest, ImagesDrawOverTheWorldWithFills) {
    auto backend = SdlBackend::CreateOffscreen(540, 960);
    // Taken before the move, which empties `backend`; the render system owns the object from then
    // on, and this pointer only reads pixels from it.
    SdlBackend* offscreen = backend.get();
    RenderSystem::Get().SetBackend(std::move(backend));
    Image* bar = nullptr;
    LoadScene("ui", [&](Scene&) {
        Canvas& canvas = Canvas::Create();
        bar = &Box("bar", Root(canvas), {0, 0}, {800, 200});
        bar->color = Color::red();
        bar->type = ImageType::Filled;
        bar->fillAmount = 0.25f;
    });
    Step();
    // 400 pixels wide from x = 70: the first quarter (to 170) is red, the rest untouched.
    EXPECT_GT(offscreen->ReadPixel(100, 480).r, 0.9f);
    EXPECT_LT(offscreen->ReadPixel(250, 480).r, 0.1f);
    bar->fillMethod = FillMethod::Radial360;
    bar->fillOrigin = 2;  // from the top, clockwise: a quarter covers the top-right
    Step();
    // The bar is centred on (270, 480), so this point is right of and above the middle; the next
    // two lie in the top-left and bottom-right quarters, which stay unfilled.
    EXPECT_GT(offscreen->ReadPixel(400, 510).r, 0.9f);
    EXPECT_LT(offscreen->ReadPixel(140, 510).r, 0.1f);
    EXPECT_LT(offscreen->ReadPixel(400, 450).r, 0.1f);
}

}  // namespace
