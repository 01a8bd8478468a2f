/*
 * Covers helpers that edit single position components, search children by tag, measure distances
 * and switch objects on or off. Objects are built in a headless scene, and the expected values
 * follow from where they stand in the hierarchy. The position edits build on one another, so their
 * order cannot be changed without reworking the numbers.
 */
#include <gtest/gtest.h>

#include "framework/utilities/TransformExtension.h"
#include "framework/utilities/TransformPositionExtension.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using KelvoGames::TransformExtension;
using KelvoGames::TransformPositionExtension;

namespace {

using TransformExtensionTest = testing_support::HeadlessFixture;

TEST_F(TransformExtensionTest, PositionEditsKeepTheOtherComponents) {
    LoadScene("s", [](Scene&) {});
    auto& parent = GameObject::Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    auto& child = GameObject::Create("child", parent.transform());
    Transform& t = child.transform();
    // The parent stands at x = 10 without rotation or scale, so world and local positions differ
    // by 10 in x: this one is (1, 2, 3) locally.
    t.SetPosition({11, 2, 3});

    TransformPositionExtension::SetX(t, 20);
    EXPECT_EQ(t.position(), (Vector3{20, 2, 3}));
    TransformPositionExtension::SetLocalY(t, 7);
    EXPECT_EQ(t.localPosition(), (Vector3{10, 7, 3}));
    TransformPositionExtension::AddXZ(t, 1, -3);
    EXPECT_EQ(t.position(), (Vector3{21, 7, 0}));
    // An empty argument leaves its component alone, so z alone grows from 0 to 2.
    TransformPositionExtension::AddLocalPosition(t, {}, {}, 2.0f);
    EXPECT_EQ(t.localPosition(), (Vector3{11, 7, 2}));
}

TEST_F(TransformExtensionTest, ChildrenTagsDistancesAndActivity) {
    GameObject* root = nullptr;
    LoadScene("s", [&](Scene&) {
        root = &GameObject::Create("root");
        root->SetTag("Enemy");
        auto& a = GameObject::Create("a", root->transform());
        auto& b = GameObject::Create("b", root->transform());
        b.SetTag("Enemy");
        auto& hidden = GameObject::Create("hidden", a.transform());
        hidden.SetTag("Enemy");
        // Deactivating a also hides its child from the default search, although that child's own
        // flag is still on.
        a.SetActive(false);
        b.transform().SetPosition({3, 4, 0});
    });
    auto children = TransformExtension::GetChildren(root->transform());
    // Only direct children are listed, inactive ones included. The assert stops the test before
    // the list is indexed.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->gameObject().GetName(), "a");

    auto names = [](const std::vector<Transform*>& list) {
        std::vector<std::string> out;
        for (auto* t : list) out.push_back(t->gameObject().GetName());
        return out;
    };
    // The search starts with the root itself and skips inactive branches.
    EXPECT_EQ(names(TransformExtension::GetChildrenByTag(root->transform(), "Enemy")),
              (std::vector<std::string>{"root", "b"}));
    // Passing true includes inactive objects. The order is depth first, so hidden, below a, comes
    // before b.
    EXPECT_EQ(names(TransformExtension::GetChildrenByTag(root->transform(), "Enemy", true)),
              (std::vector<std::string>{"root", "hidden", "b"}));
    EXPECT_EQ(TransformExtension::GetChildrenGameObjectsByTag(root->transform(), "Enemy").size(), 2u);

    GameObject& b = children[1]->gameObject();
    // The root is at the origin and b at (3, 4, 0), which gives 5.
    EXPECT_FLOAT_EQ(TransformExtension::Distance(*root, b), 5.0f);
    EXPECT_FLOAT_EQ(TransformExtension::Distance(b, Vector3{3, 0, 0}), 4.0f);
    EXPECT_FLOAT_EQ(TransformExtension::Distance(root->transform(), b.transform()), 5.0f);
    TransformExtension::SetActive(b.transform(), false);
    EXPECT_FALSE(b.activeSelf());
}

}  // namespace
