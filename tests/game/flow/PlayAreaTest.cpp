// PlayArea: the part of the play plane the player sees, and whether a fighter lies within it.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/fighters/HumanoidBodyCollisionDetector.h"
#include "game/fighters/HumanoidCollisionDetector.h"
#include "game/fighters/HumanoidController.h"
#include "game/flow/PlayArea.h"
#include "game/flow/UIController.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// The default side-view camera 10 units in front of the plane, a HUD with one element along the
// top tenth of the screen, and a fighter with one body part (a unit box) at the origin.
class PlayAreaTest : public testing_support::HeadlessFixture {
protected:
    void Build() {
        LoadScene("play-area", [&](Scene&) {
            camera = &Camera::CreateMain();
            Canvas& canvas = Canvas::Create();
            auto& uiObject = GameObject::Create("UI");
            UIController& ui = uiObject.AddComponent<UIController>();
            RectTransform& hud = RectTransform::Create("Hud", canvas.GetComponent<RectTransform>());
            hud.anchorMin = {0, 0};
            hud.anchorMax = {1, 1};
            hud.sizeDelta = {0, 0};
            RectTransform& label = RectTransform::Create("Label", &hud);
            label.anchorMin = {0, 1};
            label.anchorMax = {1, 1};
            label.pivot = {0.5f, 1};
            label.sizeDelta = {0, 192};  // of the 1920 reference rows
            ui._hudPanel = &hud.gameObject();
            hudPanel = &hud.gameObject();

            auto& root = GameObject::Create("Fighter");
            fighter = &root.AddComponent<HumanoidController>();
            auto& detector = root.AddComponent<HumanoidCollisionDetector>();
            auto& part = GameObject::Create("Part", root.transform());
            part.AddComponent<BoxCollider>();
            detector._bodies.push_back(&part.AddComponent<HumanoidBodyCollisionDetector>());
            this->part = &part.transform();
        });
        Step();
    }

    Camera* camera = nullptr;
    GameObject* hudPanel = nullptr;
    HumanoidController* fighter = nullptr;
    Transform* part = nullptr;
};

TEST_F(PlayAreaTest, TheViewOfThePlaneEndsAtTheHudsLowerEdge) {
    Build();
    // A 60-degree vertical view from 10 units away.
    const float height = 2 * 10 * std::tan(30 * Mathf::Deg2Rad);
    const float width = height * float(camera->pixelWidth()) / float(camera->pixelHeight());
    hudPanel->SetActive(false);
    std::optional<Rect> whole = PlayArea::Visible();
    ASSERT_TRUE(whole);
    EXPECT_NEAR(whole->x, -width / 2, 1e-3);
    EXPECT_NEAR(whole->y, -height / 2, 1e-3);
    EXPECT_NEAR(whole->width, width, 1e-3);
    EXPECT_NEAR(whole->height, height, 1e-3);

    hudPanel->SetActive(true);
    EXPECT_NEAR(PlayArea::HudBottomPixels(), 0.9f * float(camera->pixelHeight()), 0.5f);
    std::optional<Rect> seen = PlayArea::Visible();
    ASSERT_TRUE(seen);
    EXPECT_NEAR(seen->y, -height / 2, 1e-3);
    EXPECT_NEAR(seen->height, 0.9f * height, 1e-3) << "the top tenth is under the HUD";
    EXPECT_NEAR(seen->width, width, 1e-3);
}

TEST_F(PlayAreaTest, AFighterIsInsideOnlyWhileEveryPartIs) {
    Build();
    const Rect area{-5, -5, 10, 10};
    struct Case {
        Vector3 part;
        bool inside;
    };
    // The root stays at the origin; the unit box reaches half a unit around its part.
    for (const Case& c : std::vector<Case>{{{0, 0, 0}, true},
                                           {{4.4f, 0, 0}, true},
                                           {{4.7f, 0, 0}, false},
                                           {{0, -4.7f, 0}, false},
                                           {{-4.4f, 4.4f, 0}, true},
                                           {{-4.7f, 4.4f, 0}, false}}) {
        part->SetPosition(c.part);
        EXPECT_EQ(PlayArea::FighterInside(*fighter, area), c.inside)
            << "part at " << c.part.x << ", " << c.part.y;
    }
}

}  // namespace
