/*
 * Checks ray, line and overlap queries against a fixed row of boxes, then checks that ignored
 * pairs and layers pass through each other. QueryTest builds the row before each test and mostly
 * queries it without stepping, so the expected distances follow from the box sizes alone.
 * IgnoreTest starts from the empty scene instead, sets its ignore rules and steps, judging the
 * outcome by where bodies end up and which hooks fired.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class QueryTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // Boxes along +x at 2, 4 and 6 on layers 0, 8 and 9, and a trigger at 3 on layer 5.
        for (auto [name, x, layer] : {std::tuple{"near", 2.0f, 0}, {"middle", 4.0f, 8}, {"far", 6.0f, 9}}) {
            // Each box is 1 wide, so a ray from the origin meets their faces at x = 1.5, 3.5 and
            // 5.5; the zone's face at 2.75 falls in the gap after the near box.
            auto& box = Ground(name, {x, 0, 0}, {1, 1, 1});
            box.gameObject().SetLayer(layer);
        }
        auto& zone = Ground("zone", {3, 0, 0}, {0.5f, 1, 1});
        zone.SetTrigger(true);
        zone.gameObject().SetLayer(5);
    }
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.collider->gameObject().GetName());
        return out;
    }
};

TEST_F(QueryTest, RaycastFindsTheNearestColliderOfTheMask) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().GetName(), "near");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);

    // ~1 clears bit 0, which drops the near box on layer 0 and leaves the zone as the nearest
    // collider.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Mathf::Infinity, ~1));
    EXPECT_EQ(hit.collider->gameObject().GetName(), "zone") << "triggers count by default";
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Mathf::Infinity, ~1, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().GetName(), "middle");
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 3.0f, 1 << 9));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}));
}

TEST_F(QueryTest, RaysAndOverlapsFindABodyWhereItHasMoved) {
    // Above the row of boxes: moving along x a little each step, then put a long way off.
    Rigidbody& ball = Ball("ball", {0, 3, 0}, 0.5f, false);
    ball.SetVelocity({5, 0, 0});
    StepPhysics(20);
    const float x = ball.position().x;
    ASSERT_GT(x, 1.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({x, 6, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().GetName(), "ball");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // This ray reaches down to y = 2, past the ball's old underside at 2.5, so a stale position
    // would give a hit.
    EXPECT_FALSE(Physics::Raycast({0, 6, 0}, {0, -1, 0}, hit, 4.0f)) << "where the ball was";
    // Without this the step after the move would carry the ball 0.1 past x = -6.
    ball.SetVelocity({0, 0, 0});
    ball.SetPosition({-6, 3, 0});
    StepPhysics();
    ASSERT_TRUE(Physics::Raycast({-6, 6, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().GetName(), "ball");
    EXPECT_EQ(Physics::OverlapSphere({-6, 3, 0}, 0.2f), std::vector<Collider*>{hit.collider});
    EXPECT_TRUE(Physics::OverlapSphere({x, 3, 0}, 0.2f).empty());
}

TEST_F(QueryTest, RaycastAllAndLinecast) {
    // Hits come sorted by distance, 1.5, 2.75, 3.5 and 5.5, with the trigger taking its place
    // among the solid boxes.
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0})),
              (std::vector<std::string>{"near", "zone", "middle", "far"}));
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 4, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"near", "middle"}));
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {1.4f, 0, 0}));
    RaycastHit hit;
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {1.6f, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().GetName(), "near");
}

TEST_F(QueryTest, OverlapsHonourTheLayerMask) {
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().GetName());
        std::sort(out.begin(), out.end());
        return out;
    };
    // The sphere spans x = 1.8 to 4.2, cutting into near (up to 2.5) and middle (from 3.5) but
    // stopping short of far.
    EXPECT_EQ(names(Physics::OverlapSphere({3, 0, 0}, 1.2f)), (std::vector<std::string>{"middle", "near", "zone"}));
    EXPECT_EQ(names(Physics::OverlapSphere({3, 0, 0}, 1.2f, 1 << 8)), std::vector<std::string>{"middle"});
    EXPECT_EQ(names(Physics::OverlapBox({6, 0, 0}, {0.2f, 0.2f, 0.2f})), std::vector<std::string>{"far"});
    EXPECT_TRUE(Physics::OverlapBox({9, 0, 0}, {0.5f, 0.5f, 0.5f}).empty());
    EXPECT_FALSE(Physics::CheckSphere({3, 0, 0}, 1.2f, 1 << 9));
}

TEST_F(QueryTest, QueriesFindCollidersOnALayerThatMeetsNoOther) {
    // The loop includes layer 7 itself, so nothing can collide with the loner; queries must still
    // go by their own mask, not by the collision matrix.
    for (int layer = 0; layer < Physics::kLayerCount; ++layer) Physics::IgnoreLayerCollision(7, layer);
    auto& loner = Ground("loner", {0, 3, 0}, {1, 1, 1});
    loner.gameObject().SetLayer(7);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.collider, &loner);
    EXPECT_EQ(Physics::OverlapSphere({0, 3, 0}, 0.2f), std::vector<Collider*>{&loner});
}

TEST_F(QueryTest, QueriesSeeTransformMovesBeforeTheStep) {
    GameObject* near = GameObject::Find("near");
    // No step follows, so the ray has to see the new place straight from the transform: the
    // underside is at 5 - 0.5 = 4.5.
    near->transform().SetPosition({0, 5, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().GetName(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

class IgnoreTest : public PhysicsFixture {};

TEST_F(IgnoreTest, IgnoredPairsAndLayersPassThroughEachOther) {
    auto& ground = Ground();
    ground.gameObject().SetLayer(3);
    Rigidbody& ignored = Ball("ignored", {-3, 1, 0}, 0.5f, false);
    Rigidbody& layered = Ball("layered", {0, 1, 0}, 0.5f, false);
    layered.gameObject().SetLayer(4);
    Rigidbody& normal = Ball("normal", {3, 1, 0}, 0.5f, false);
    auto& hooks = ground.gameObject().AddComponent<HookRecorder>();
    Physics::IgnoreCollision(*ignored.GetComponent<Collider>(), ground);
    Physics::IgnoreLayerCollision(3, 4);
    // At 5 units a second for 0.8 s the balls cover up to 4 units, from y = 1 to -3, clear of the
    // ground's underside at -1 unless something stops them.
    for (Rigidbody* rb : {&ignored, &layered, &normal}) rb->SetVelocity({0, -5, 0});
    StepPhysics(40);
    EXPECT_LT(ignored.transform().position().y, -2.0f);
    EXPECT_LT(layered.transform().position().y, -2.0f);
    EXPECT_NEAR(normal.transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(hooks.events, std::vector<std::string>{"enter:normal"});
    // Asked with the arguments swapped: an ignored pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(ground, *ignored.GetComponent<Collider>()));
}

// More layers in use, with statics and bodies on each, than a broadphase mask has bits.
TEST_F(IgnoreTest, TheLayerMatrixHoldsWithEveryLayerInUse) {
    Physics::IgnoreLayerCollision(3, 4);
    for (int layer = 0; layer < Physics::kLayerCount; ++layer) {
        const float x = float(layer) * 3;
        // Columns stand 3 apart on ground 2 wide, so they do not touch. Ground 3 alone is on layer
        // 3; ball 4 stands on layer 0 ground and must rest there despite the rule for layers 3 and
        // 4.
        Ground("ground" + std::to_string(layer), {x, -0.5f, 0}, {2, 1, 2}).gameObject().SetLayer(layer == 3 ? 3 : 0);
        Rigidbody& ball = Ball("ball" + std::to_string(layer), {x, 1, 0});
        ball.gameObject().SetLayer(layer);
        if (layer != 3) Ground("post" + std::to_string(layer), {x, 8, 0}, {1, 1, 1}).gameObject().SetLayer(layer);
    }
    // Above ground 3 (layer 3): ball 4 would fall through, ball 5 must rest.
    Rigidbody& through = Ball("through", {9, 2.5f, 0});
    // On its way down it also has to pass ball 3, which rests on the same ground and is on layer
    // 3.
    through.gameObject().SetLayer(4);
    StepPhysics(60);
    EXPECT_LT(through.transform().position().y, -2) << "layers 3 and 4 ignore each other";
    for (int layer : {0, 3, 4, 5, 31})
        EXPECT_NEAR(GameObject::Find("ball" + std::to_string(layer))->transform().position().y, 0.5f, 0.05f)
            << "ball on layer " << layer;
}

TEST_F(IgnoreTest, IgnoringAPairThatAlreadyTouchesSeparatesItAndUnignoringRestoresIt) {
    auto& ground = Ground();
    Rigidbody& ball = Ball("ball", {0, 0.5f, 0});
    auto& hooks = ball.gameObject().AddComponent<HookRecorder>();
    StepPhysics(5);
    ASSERT_EQ(hooks.events, std::vector<std::string>{"enter:ground"});
    Physics::IgnoreCollision(*ball.GetComponent<Collider>(), ground);
    StepPhysics(5);
    EXPECT_EQ(hooks.events, (std::vector<std::string>{"enter:ground", "exit:ground"}));
    // Five steps of free fall from rest cover 9.81 * 0.0004 * 15 = 0.059, giving about 0.441, so
    // the limit of 0.45 would not hold with fewer steps.
    EXPECT_LT(ball.transform().position().y, 0.45f);
    Physics::IgnoreCollision(*ball.GetComponent<Collider>(), ground, false);
    ball.transform().SetPosition({0, 2, 0});
    // A teleport keeps the velocity, so the speed gained while falling is cleared before the new
    // drop.
    ball.SetVelocity(Vector3::zero());
    StepPhysics(60);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

TEST_F(IgnoreTest, IgnoringOneChildOfACompoundBodyKeepsTheOthersSolid) {
    auto& ground = Ground();
    GameObject& root = Object("root", {0, 1, 0});
    auto& body = root.AddComponent<Rigidbody>();
    GameObject& left = GameObject::Create("left", root.transform());
    left.transform().SetLocalPosition({-1, 0, 0});
    auto& leftBox = left.AddComponent<BoxCollider>();
    GameObject& right = GameObject::Create("right", root.transform());
    right.transform().SetLocalPosition({1, 0, 0});
    right.AddComponent<BoxCollider>();
    // The root has no collider of its own; both child boxes belong to its body, and the ignore
    // applies to one collider, not to the whole body.
    Physics::IgnoreCollision(leftBox, ground);
    StepPhysics(100);
    // Held up by the right box only: it rests on it and tips over to the left.
    EXPECT_GT(body.transform().position().y, -0.5f);
    // With both boxes solid the body would lie level, and this strict comparison would fail.
    EXPECT_LT(left.transform().position().y, right.transform().position().y);
}

}  // namespace
}  // namespace physics_test
