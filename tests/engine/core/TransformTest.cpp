/*
 * Checks that world poses stay right when something further up the hierarchy moves, turns, scales
 * or changes parent, and when a hierarchy is copied under a new parent. Each test reads a world
 * position first and makes the change afterwards, so a pose left over from the first read would
 * show up as a wrong position.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class TransformTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        LoadScene("s", [](Scene&) {});
    }
};

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A grandchild's world pose is read (and so worked out) before something up its chain changes;
// the next read must see the change.
TEST_F(TransformTest, WorldPoseFollowsEveryChangeUpTheChainAfterItWasRead) {
    // The leaf is offset from the top by (1, 2, 0). A quarter turn about z makes that (-2, 1, 0),
    // which gives (8, 1, 0) under the turned top and (-2, 1, 5) under `other`. Scaling the middle
    // by 3 stretches only the leaf's own offset, from 11 to 13 in x.
    struct Case {
        const char* what;
        std::function<void(Transform& top, Transform& middle, Transform& other)> change;
        Vector3 expected;  // the grandchild's world position afterwards
    };
    // The grandchild sits at (1, 0, 0) under the middle, which sits at (0, 2, 0) under the top at
    // (10, 0, 0); `other` stands alone at (0, 0, 5), turned a quarter about z.
    const std::vector<Case> cases = {
        {"top moved", [](Transform& top, Transform&, Transform&) { top.SetPosition({20, 0, 0}); }, {21, 2, 0}},
        {"top turned a quarter about z",
         [](Transform& top, Transform&, Transform&) { top.SetRotation(Quaternion::Euler(0, 0, 90)); },
         {8, 1, 0}},
        {"middle scaled", [](Transform&, Transform& middle, Transform&) { middle.SetLocalScale({3, 3, 3}); },
         {13, 2, 0}},
        {"middle moved under other, local pose kept",
         [](Transform&, Transform& middle, Transform& other) { middle.SetParent(&other, false); }, {-2, 1, 5}},
        {"middle moved under other, world pose kept",
         [](Transform&, Transform& middle, Transform& other) { middle.SetParent(&other, true); }, {11, 2, 0}},
        {"top moved, then middle set back in world space",
         [](Transform& top, Transform& middle, Transform&) {
             top.Translate({0, 100, 0}, true);
             // Has to work from the top's new height. With a stale parent pose the middle would
             // land 100 units off.
             middle.SetPosition({0, 0, 0});
         },
         {1, 0, 0}},
    };
    for (const Case& c : cases) {
        auto& top = GameObject::Create("top");
        auto& middle = GameObject::Create("middle", top.transform());
        auto& leaf = GameObject::Create("leaf", middle.transform());
        auto& other = GameObject::Create("other");
        top.transform().SetPosition({10, 0, 0});
        middle.transform().SetLocalPosition({0, 2, 0});
        leaf.transform().SetLocalPosition({1, 0, 0});
        other.transform().SetPosition({0, 0, 5});
        other.transform().SetRotation(Quaternion::Euler(0, 0, 90));
        // Not just a check of the setup: this read makes the leaf work out its world pose before
        // the change.
        ExpectNear(leaf.transform().position(), {11, 2, 0}, std::string(c.what) + " (before)");
        c.change(top.transform(), middle.transform(), other.transform());
        ExpectNear(leaf.transform().position(), c.expected, c.what);
        EXPECT_TRUE(leaf.transform().hasChanged) << c.what;
        // Both roots have to go, because in the two reparenting cases the middle and the leaf now
        // hang under `other` and not under the top.
        DestroyImmediate(&top);
        DestroyImmediate(&other);
    }
}

TEST_F(TransformTest, CopyUnderAnotherParentTakesThatParentsPose) {
    auto& original = GameObject::Create("original");
    auto& child = GameObject::Create("child", original.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    ExpectNear(child.transform().position(), {1, 0, 0}, "original child");
    auto& holder = GameObject::Create("holder");
    holder.transform().SetPosition({0, 7, 0});
    // The copy keeps its local pose, zero here, and so sits at the holder's (0, 7, 0). Its child,
    // at local (1, 0, 0), ends up at (1, 7, 0), although the original child's pose had already
    // been read.
    GameObject& copy = Instantiate(original, &holder.transform());
    ExpectNear(copy.transform().GetChild(0).position(), {1, 7, 0}, "copied child");
    ExpectNear(copy.transform().InverseTransformPoint({1, 7, 0}), {1, 0, 0}, "back into the copy");
}

}  // namespace
