// The shadow under a fighter: on the nearest ground below the hips, full and at 30 % while the
// fighter stands, smaller and fainter as it rises, gone high up or with no ground below.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/fighters/ContactShadow.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class ContactShadowTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        LoadScene("Shadow", [this](Scene& scene) {
            Box(scene, "ground", {0, -1, 0}, {40, 2});    // top at y = 0
            Box(scene, "ground", {10, 2.5f, 0}, {4, 1});  // a ledge on the right, top at 3
            Box(scene, "obstacle", {-10, 4, 0}, {4, 1});  // not ground: the shadow looks past it
            hips = &scene.CreateObject("Hips").transform();
            shadow = &scene.CreateObject("Shadow").AddComponent<ContactShadow>();
            shadow->_hips = hips;
        });
        Step();
    }
    static void Box(Scene& scene, const char* tag, Vector3 at, Vector2 size) {
        auto& box = scene.CreateObject(tag);
        box.SetTag(tag);
        box.transform().SetPosition(at);
        box.AddComponent<BoxCollider>().SetSize({size.x, size.y, 6});
    }
    Transform* hips = nullptr;
    ContactShadow* shadow = nullptr;
};

TEST_F(ContactShadowTest, UnderAStandingFighterFullAndSoft) {
    hips->SetPosition({2, ContactShadow::kStandingHeight, 0});
    auto footprint = shadow->Find();
    ASSERT_TRUE(footprint);
    EXPECT_FLOAT_EQ(footprint->center.x, 2);
    EXPECT_NEAR(footprint->center.y, 0, 1e-3f);
    EXPECT_FLOAT_EQ(footprint->size.x, ContactShadow::kWidth);
    EXPECT_FLOAT_EQ(footprint->alpha, 0.3f);
}

TEST_F(ContactShadowTest, SmallerAndFainterTheHigherTheFighter) {
    struct Case {
        float x, rise;
    };
    // Over the floor, the ledge, and the obstacle (whose shadow falls on the floor below it).
    for (Case c : {Case{2, 0}, Case{10, 0}, Case{-10, 0}}) {
        SCOPED_TRACE(c.x);
        const float groundY = c.x == 10 ? 3 : 0;
        float lastWidth = 1e9f, lastAlpha = 1e9f;
        for (float rise : {0.0f, 1.5f, 3.0f, 5.0f}) {
            hips->SetPosition({c.x, groundY + ContactShadow::kStandingHeight + rise, 0});
            auto footprint = shadow->Find();
            ASSERT_TRUE(footprint) << "at " << rise << " above standing";
            EXPECT_NEAR(footprint->center.y, groundY, 1e-3f);
            EXPECT_LT(footprint->size.x, lastWidth);
            EXPECT_LT(footprint->alpha, lastAlpha);
            lastWidth = footprint->size.x;
            lastAlpha = footprint->alpha;
        }
    }
}

TEST_F(ContactShadowTest, NoneHighUpOrWithNoGroundBelow) {
    hips->SetPosition({2, ContactShadow::kStandingHeight + ContactShadow::kFadeHeight + 0.5f, 0});
    EXPECT_FALSE(shadow->Find());
    hips->SetPosition({30, 2, 0});  // past the end of the floor
    EXPECT_FALSE(shadow->Find());
}

}  // namespace
