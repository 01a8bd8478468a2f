// The main scene's screens drawn for real (offscreen, with the game's font) on phone screens of
// several shapes: every text fits its box, pop-ups cover what is behind them, and hints keep clear
// of the fighters. Set RD_SCREENSHOT_DIR to keep a PNG of every state looked at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/scenes/MainScene.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/fighters/EnemyController.h"
#include "game/fighters/HumanoidBodyCollisionDetector.h"
#include "game/fighters/HumanoidCollisionDetector.h"
#include "game/fighters/PlayerController.h"
#include "game/flow/CameraController.h"
#include "game/flow/PlayArea.h"
#include "game/flow/UIController.h"
#include "game/flow/WinTextController.h"
#include "game/hud/DebugPanel.h"
#include "game/tutorial/TutorialController.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// Draws the main scene on an offscreen backend at four portrait sizes and checks the layout by
// measurement: UI texts against their own rectangles, world texts against an area in pixels, and
// the boxes of panels, hints and fighters against one another. A test calls Build first, which
// swaps the render backend and loads the scene again, so scene pointers from the previous size
// must not be kept. It then switches panels on by hand, steps the game so that the change is
// drawn, and measures. `offscreen` and `size` describe the latest Build and are read by the
// helpers.
struct ScreenSize {
    int width, height;
};
// Phone portraits: 9:16 at three densities and a tall 9:19.5.
const ScreenSize kSizes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {540, 1170}};

// Gives "540x960" for the first size. Failure messages and screenshot names both use it, so
// pictures of one state at different sizes do not overwrite each other.
std::string Name(ScreenSize s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// A screen rectangle in pixels, origin bottom-left.
struct Box {
    float left, bottom, right, top;
    // The comparisons are strict, so boxes that merely share an edge do not overlap: with one box
    // ending at x = 10 and the next starting there, 10 < 10 fails.
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

// Takes corner 0 as bottom-left and corner 2 as top-right, and uses them as pixels without going
// through the camera. That suits upright UI rectangles; objects in the world need
// WorldToScreenPoint, as in FighterBox.
Box ScreenBox(const RectTransform& rect) {
    auto c = rect.GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

class ScreenFitTest : public testing_support::HeadlessFixture {
protected:
    // Emptying the store keeps a level or record left by an earlier test out of this one; Build
    // then stores the level it wants.
    void SetUp() override {
        HeadlessFixture::SetUp();
        Prefs::DeleteAll();
    }
    // The order matters: the backend and the stored level must be in place before the scene loads,
    // because level 0 brings up the tutorial and level 1 the ordinary fighters. Calling it again
    // within a test starts over at another size.
    void Build(int level, ScreenSize size) {
        auto backend = SdlBackend::CreateOffscreen(size.width, size.height);
        offscreen = backend.get();
        RenderSystem::Get().SetBackend(std::move(backend));
        Prefs::SetInt("CurrentLevel", level);
        LoadScene("MainScene", [](Scene& scene) { content::BuildMainScene(scene); });
        ScriptedInput::Install();
        // Thirty frames, half a second at 60 a second, pass before anything is measured.
        Step(30);
        // Needs `this->` because the parameter hides the member.
        this->size = size;
    }
    UIController& Ui() { return *UIController::Instance(); }
    // Writes nothing unless the environment variable is set. The state comes first in the file
    // name, as in "waiting-540x960.png".
    void Keep(const std::string& state) {
        if (const char* dir = std::getenv("RD_SCREENSHOT_DIR"))
            offscreen->SavePng(std::filesystem::path(dir) / (state + "-" + Name(size) + ".png"));
    }
    // Climbs from the listed graphics to the root, so it finds an object that is a graphic or has
    // one below it, and gives null for the rest. World objects such as "Jump" have to be looked up
    // with GameObject::Find instead.
    GameObject* Find(const char* name) {
        for (Graphic* g : EventSystem::Get().GraphicsInDrawOrder())
            for (Transform* t = &g->transform(); t; t = t->parent())
                if (t->gameObject().GetName() == name) return &t->gameObject();
        return nullptr;
    }
    // Every drawn UI text, measured with the real font at the size it is drawn, lies in its box.
    void ExpectUiTextsFit() {
        Painter painter(*offscreen);
        for (Graphic* g : EventSystem::Get().GraphicsInDrawOrder()) {
            auto* text = dynamic_cast<Text*>(g);
            if (!text || text->text.empty()) continue;
            RectTransform* rt = text->rectTransform();
            Vector2 scale = rt->PixelScale();
            // The fitted size is in the canvas's units and the backend measures in pixels, hence
            // the scale. A fitted size of 40 at a scale of 1.5 is measured at 60 pixels, and a box
            // 200 units wide then allows 300 pixels, plus one for rounding.
            float pixels = text->FittedFontSize(painter) * scale.y;
            Vector2 drawn = offscreen->MeasureText(text->text, pixels);
            EXPECT_LE(drawn.x, rt->rect().width * scale.x + 1) << '"' << text->text << "\" at " << Name(size);
            EXPECT_LE(drawn.y, rt->rect().height * scale.y + 1)
                << '"' << text->text << "\" at " << Name(size);
        }
    }
    // Every drawn world text, at its drawn size, within `area` (screen pixels).
    void ExpectWorldTextsWithin(const Box& area, const char* only = nullptr) {
        Painter painter(*offscreen);
        for (const auto& ref : Renderer::Enabled()) {
            auto* text = dynamic_cast<TextRenderer*>(ref.Get());
            if (!text || !text->isActiveAndEnabled() || text->gameObject().IsTemplate()) continue;
            // A text passes the filter if it contains `only` or if its object bears exactly that
            // name. "WinText" therefore picks the win caption whatever words it shows at the
            // moment.
            if (only && text->text.find(only) == std::string::npos && only != text->gameObject().GetName())
                continue;
            // The placement depends on the camera, so the result holds for the camera's present
            // position and has to be taken again after it moves.
            TextRenderer::Placement at = text->Place(painter, *Camera::main());
            // Less than a pixel high, the text cannot be read and its position does not matter.
            if (at.pixels < 1) continue;
            Vector2 drawn = offscreen->MeasureText(text->text, at.pixels);
            // The anchor is the middle of the text, so half its size goes to either side: 400
            // pixels around x = 270 reach from 70 to 470, inside a screen 540 wide.
            EXPECT_GE(at.anchor.x - drawn.x * 0.5f, area.left - 1)
                << '"' << text->text << "\" at " << Name(size);
            EXPECT_LE(at.anchor.x + drawn.x * 0.5f, area.right + 1)
                << '"' << text->text << "\" at " << Name(size);
            EXPECT_GE(at.anchor.y - drawn.y * 0.5f, area.bottom - 1)
                << '"' << text->text << "\" at " << Name(size);
            EXPECT_LE(at.anchor.y + drawn.y * 0.5f, area.top + 1)
                << '"' << text->text << "\" at " << Name(size);
        }
    }
    Box Screen() const { return {0, 0, float(size.width), float(size.height)}; }
    // The screen box around every body part of a fighter.
    static Box FighterBox(const HumanoidController& fighter) {
        // Starts inside out, so that the first corner sets all four sides. If no part has a
        // collider it stays that way and overlaps nothing on the screen.
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const auto& part : fighter.GetComponent<HumanoidCollisionDetector>()->_bodies) {
            auto* collider = part ? part->GetComponent<Collider>() : nullptr;
            if (!collider) continue;
            Bounds b = collider->bounds();
            // Two opposite corners stand for the part's bounds. Both are compared with all four
            // sides, so it does not matter which of them lands further left or lower.
            for (Vector3 corner : {b.min(), b.max()}) {
                Vector3 s = Camera::main()->WorldToScreenPoint(corner);
                box = {std::min(box.left, s.x), std::min(box.bottom, s.y), std::max(box.right, s.x),
                       std::max(box.top, s.y)};
            }
        }
        return box;
    }

    // Not owned: the render system holds the backend after Build, and the next Build replaces it.
    // Null until the first Build.
    SdlBackend* offscreen = nullptr;
    ScreenSize size{};
};

// Two scenes are built for each size: level 1 for the game's own hint beside both fighters, then
// level 0 for the tutorial's instructions. Nothing is pressed in either, so both stay as they are
// before the first touch.
TEST_F(ScreenFitTest, WaitingForTheFirstTouchEveryTextFitsAndTheHintKeepsOffTheFighters) {
    for (ScreenSize s : kSizes) {
        Build(1, s);
        Keep("waiting");
        ExpectUiTextsFit();
        ExpectWorldTextsWithin(Screen());
        GameObject* hint = Ui()._tutorialPanel.Get();
        ASSERT_TRUE(hint && hint->activeInHierarchy());
        Box hintBox = ScreenBox(*hint->GetComponent<RectTransform>());
        // The casts give the two pointers one type, without which the braced list could not be
        // looped over.
        for (const HumanoidController* fighter :
             {static_cast<HumanoidController*>(PlayerController::Instance()),
              static_cast<HumanoidController*>(EnemyController::Instance())})
            EXPECT_FALSE(hintBox.Overlaps(FighterBox(*fighter)))
                << "the hint crosses a fighter at " << Name(s);
        // The tutorial's instructions and its hints in the world, in both stages.
        Build(0, s);
        Keep("tutorial");
        ExpectUiTextsFit();
        ExpectWorldTextsWithin(Screen());
        // Switched on by hand instead of playing up to them, so the world texts of both stages are
        // measured in one frame.
        TutorialController::Instance()->_enemyTutorial->SetActive(true);
        TutorialController::Instance()->_stage2->SetActive(true);
        Step();
        Keep("tutorial-stage-2");
        ExpectWorldTextsWithin(Screen());
        // Stops at the first shape that fails, which keeps the same message from being repeated
        // for the rest.
        if (HasFailure()) return;
    }
}

TEST_F(ScreenFitTest, TheWinCaptionPopsInsideTheVisibleArenaBelowTheHud) {
    for (ScreenSize s : kSizes) {
        Build(1, s);
        GameObject* object = GameObject::Find("WinText");
        ASSERT_NE(object, nullptr);
        auto* controller = object->GetComponent<WinTextController>();
        // The end-of-level close-up on the player takes over, as on a win: the caption must stay
        // inside the view all through the camera's move, at the height of its pop (1.3).
        CameraController::Instance()->OnLevelEnd(1);
        controller->ShowText();
        Transform& t = controller->_winText->transform();
        // Measures at the largest scale of the pop and then puts the caption's own scale back, so
        // that the animation carries on undisturbed in the following steps. The area ends at the
        // HUD's lower edge, not at the top of the screen.
        auto expectInside = [&] {
            Vector3 scale = t.localScale();
            t.SetLocalScale(Vector3::one() * 1.3f);
            ExpectWorldTextsWithin({0, 0, float(s.width), PlayArea::HudBottomPixels()}, "WinText");
            t.SetLocalScale(scale);
        };
        // Looks twelve times in the course of a second, once every five frames, while the camera
        // moves in.
        for (int frame = 0; frame < 60 && !HasFailure(); frame += 5) {
            Step(5);
            expectInside();
        }
        // The words are set directly, so all captions are measured, in the close-up reached by the
        // loop above, and not just the one ShowText put up.
        for (const std::string& caption : controller->_winTexts) {
            controller->_winText->text = caption;
            Step();
            Keep("caption-" + caption);
            expectInside();
        }
        if (HasFailure()) return;
    }
}

// Reads the card's pixels with the tutorial's objects present and again with them hidden. If the
// two readings agree, the card covers them, whatever the drawing order is made of.
TEST_F(ScreenFitTest, APopUpCoversTheTutorialsPanelHandAndWorldHintsAndTheBlackOutCoversTheArena) {
    for (ScreenSize s : kSizes) {
        Build(0, s);
        GameObject* hand = Find("Hand");
        GameObject* hint = GameObject::Find("Jump");
        ASSERT_TRUE(hand && hand->activeInHierarchy());
        ASSERT_TRUE(hint && hint->activeInHierarchy());
        Ui()._gameOverPanel->SetActive(true);
        Step();
        Keep("tutorial-game-over");
        ExpectUiTextsFit();
        // Whatever lies behind the card, drawn or not, leaves the card's pixels as they are.
        Box card = ScreenBox(
            *Ui()._gameOverPanel->transform().Find("Card")->gameObject().GetComponent<RectTransform>());
        // Samples every ninth pixel, four pixels in from the edges so that the card's rim is left
        // out. A card 408 pixels wide gives 45 samples a row. The box was taken once, so both
        // readings have the same number of samples in the same order.
        auto cardPixels = [&] {
            std::vector<Color> out;
            for (float y = card.bottom + 4; y < card.top - 4; y += 9)
                for (float x = card.left + 4; x < card.right - 4; x += 9)
                    out.push_back(offscreen->ReadPixel(int(x), int(y)));
            return out;
        };
        auto before = cardPixels();
        hand->SetActive(false);
        hint->SetActive(false);
        Find("TutorialPanel")->SetActive(false);
        // Draws the frame without the hidden objects; reading before it would compare the old
        // picture with itself.
        Step();
        auto after = cardPixels();
        int differing = 0;
        // The channel differences are summed, and 0.02 is about five steps of 255. One step in all
        // three channels (0.012) passes as rounding, two steps in each (0.024) count as a
        // difference.
        for (size_t i = 0; i < before.size(); ++i)
            if (std::abs(before[i].r - after[i].r) + std::abs(before[i].g - after[i].g) +
                    std::abs(before[i].b - after[i].b) >
                0.02f)
                ++differing;
        EXPECT_EQ(differing, 0) << "the tutorial shows through the pop-up at " << Name(s);
        // The stage black-out, by contrast, is meant to hide the arena: it draws over the world.
        Ui()._gameOverPanel->SetActive(false);
        // Full opacity is set by hand in place of the fade, after the pop-up has been switched
        // off, so the pixel read below shows the black-out over the arena.
        auto* blackOut = Find("StagePanel")->GetComponent<Image>();
        blackOut->color.a = 1;
        Step();
        EXPECT_LT(offscreen->ReadPixel(s.width / 2, s.height / 3).r, 0.02f);
        if (HasFailure()) return;
    }
}

// Puts the praise, the level-up pop-up and the debug panel on the screen together, so their texts
// are all measured in one pass and the praise is compared with a card that is really there.
TEST_F(ScreenFitTest, ThePraiseKeepsClearOfThePopUpTitleAndEveryPopUpAndDebugTextFits) {
    for (ScreenSize s : kSizes) {
        Build(1, s);
        Ui().ShowFeedback();
        Ui()._levelUpPanel->SetActive(true);
        DebugPanel* debug = GameObject::Find("DebugPanel")->GetComponent<DebugPanel>();
        debug->_panel->SetActive(true);
        Step();
        Keep("level-up-praise-debug");
        ExpectUiTextsFit();
        // Looked up after the step, since Find sees what is listed for drawing; null here means
        // the praise did not appear.
        GameObject* praise = Find("Praise");
        ASSERT_TRUE(praise && praise->activeInHierarchy());
        Box praiseBox = ScreenBox(*praise->GetComponent<RectTransform>());
        Box card = ScreenBox(
            *Ui()._levelUpPanel->transform().Find("Card")->gameObject().GetComponent<RectTransform>());
        EXPECT_FALSE(praiseBox.Overlaps(card)) << Name(s);
        EXPECT_LE(praiseBox.top, PlayArea::HudBottomPixels())
            << "the praise reaches into the HUD at " << Name(s);
        if (HasFailure()) return;
    }
}

}  // namespace
