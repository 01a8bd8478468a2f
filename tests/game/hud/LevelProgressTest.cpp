/*
 * Drives level progress rows and checks how a bar slides, which row in a group is marked as
 * leader, and which row the main player's handler writes to. Row builds a slider, its controller
 * and a pair of markers, and Leads reads the marker back. Leadership is read some frames after the
 * progress is set, while values set without animation are read at once.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/hud/LevelProgressController.h"
#include "game/hud/MainPlayerProgressHandler.h"
#include "game/hud/ProgressFirstPlaceChanger.h"
#include "game/hud/ProgressGroupFirstPlaceHandler.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class LevelProgressTest : public testing_support::HeadlessFixture {
protected:
    // A row: a slider with its controller and a first-place marker pair, under `parent`.
    LevelProgressController& Row(RectTransform& parent, const char* name) {
        auto& rect = RectTransform::Create(name, &parent);
        auto& row = rect.gameObject().AddComponent<LevelProgressController>();
        row._levelSlider = &rect.gameObject().AddComponent<Slider>();
        auto& marker = rect.gameObject().AddComponent<ProgressFirstPlaceChanger>();
        marker._firstPlaceIndicator = &GameObject::Create("First", rect.transform()).transform();
        marker._otherPlaceIndicator = &GameObject::Create("Other", rect.transform()).transform();
        return row;
    }
    static bool Leads(LevelProgressController& row) {
        return row.GetComponent<ProgressFirstPlaceChanger>()->_firstPlaceIndicator->gameObject().activeSelf();
    }
};

TEST_F(LevelProgressTest, SlidesReuseOneTweenAndAnUpdateWithoutAnimationLeavesTheSlideRunning) {
    LevelProgressController* row = nullptr;
    LoadScene("bar", [&](Scene&) { row = &Row(*Canvas::Create().GetComponent<RectTransform>(), "Row"); });
    row->SetProgress(1, true);
    Step(15);  // a quarter second
    const float midway = row->GetProgress();
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 1);
    // This writes the bar at once but does not stop the slide, whose next frames overwrite 0.1. In
    // all 45 frames, or 0.75 s, pass, enough for the half-second slide to reach 1.
    row->SetProgress(0.1f, false);
    EXPECT_FLOAT_EQ(row->GetProgress(), 0.1f);
    Step(30);
    EXPECT_FLOAT_EQ(row->GetProgress(), 1) << "the slide went on to its own target";

    // The copied handle keeps the id, so a tween created anew by the later calls would show up as
    // a different one.
    const Tween first = row->_slideTween;
    row->SetProgress(0.5f, true);
    Step(6);
    row->SetProgress(0, true);
    EXPECT_EQ(row->_slideTween.Id(), first.Id()) << "one tween, reused";
    // 27 frames are 0.45 s, just short of the half second, and 6 more make 0.55 s. Had the clock
    // kept the 6 frames already spent sliding to 0.5, the bar would be at 0 here.
    Step(27);
    EXPECT_GT(row->GetProgress(), 0) << "the restarted slide lasts a full half second";
    Step(6);
    EXPECT_FLOAT_EQ(row->GetProgress(), 0);
    row->Reset();
    EXPECT_FALSE(row->_slideTween.IsActive());
}

TEST_F(LevelProgressTest, TheLeaderIsTheFirstRowAboveTheThresholdAndTheEarlierRowWinsATie) {
    LevelProgressController *a = nullptr, *b = nullptr, *c = nullptr;
    LoadScene("group", [&](Scene&) {
        auto& group = RectTransform::Create("Group", Canvas::Create().GetComponent<RectTransform>());
        a = &Row(group, "A");
        b = &Row(group, "B");
        c = &Row(group, "C");
        group.gameObject().AddComponent<ProgressGroupFirstPlaceHandler>();
    });
    // Exactly 0.05 tests the edge: a row must be above the threshold to lead, not on it.
    b->SetProgress(0.05f, false);
    Step(10);
    EXPECT_FALSE(Leads(*a) || Leads(*b) || Leads(*c)) << "nobody leads at 0.05 or below";
    c->SetProgress(0.3f, false);
    Step(10);
    EXPECT_TRUE(Leads(*c));
    // C already leads with 0.3, yet B takes over by reaching the same value, so row order decides
    // a tie and not who got there first.
    b->SetProgress(0.3f, false);
    Step(10);
    EXPECT_TRUE(Leads(*b)) << "a tie goes to the earlier row";
    EXPECT_FALSE(Leads(*c));
}

TEST_F(LevelProgressTest, AnInactiveDefaultRowSendsUpdatesToTheMultiplayerRow) {
    MainPlayerProgressHandler* handler = nullptr;
    LevelProgressController *single = nullptr, *multi = nullptr;
    LoadScene("main", [&](Scene&) {
        auto& root = *Canvas::Create().GetComponent<RectTransform>();
        single = &Row(root, "Single");
        multi = &Row(root, "Multi");
        single->gameObject().SetActive(false);
        handler = &root.gameObject().AddComponent<MainPlayerProgressHandler>();
        handler->_defaultProgressController = single;
        handler->_multiplayerProgressController = multi;
    });
    handler->SetProgress(0.4f, false);
    EXPECT_FLOAT_EQ(multi->GetProgress(), 0.4f);
    // Reading goes through the same choice of row as writing, so the handler returns 0.4 from the
    // multiplayer row.
    EXPECT_FLOAT_EQ(handler->GetProgress(), 0.4f);
}

}  // namespace
