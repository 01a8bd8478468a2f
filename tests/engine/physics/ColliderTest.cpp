/*
 * Checks colliders in two ways: by asking them for closest points and bounds, and by reading where
 * bodies come to rest on them. The geometry tests never step the world; they place objects, query
 * the collider directly and compare with points worked out by hand. The resting tests do step it,
 * so a shape, scale or direction that had not reached the simulation shows up as a wrong height.
 * Several tests apply changes one after another to the same objects, so their expected numbers
 * depend on the order of the steps.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using ColliderTest = PhysicsFixture;

TEST_F(ColliderTest, ClosestPointOnEachShape) {
    GameObject& boxObject = Object("box", {0, 0, 0});
    boxObject.transform().SetRotation(Quaternion::Euler(0, 0, 45));
    auto& box = boxObject.AddComponent<BoxCollider>();
    box.SetSize({2, 2, 2});
    GameObject& sphereObject = Object("sphere", {10, 0, 0});
    // The scale acts on the centre offset as well as on the radius: (0, 1, 0) becomes two units
    // up, which puts the sphere's top at y = 2 + 1 = 3.
    sphereObject.transform().SetLocalScale({2, 2, 2});
    auto& sphere = sphereObject.AddComponent<SphereCollider>();
    sphere.SetCenter({0, 1, 0});
    GameObject& capsuleObject = Object("capsule", {-10, 0, 0});
    auto& capsule = capsuleObject.AddComponent<CapsuleCollider>();
    // The height includes both round ends, so 4 reaches from y = -2 to 2. With a radius of 0.5 the
    // straight part ends at 1.5, and the query at y = 0.5 therefore meets the side.
    capsule.SetHeight(4);

    struct Case {
        Collider* collider;
        Vector3 query;
        Vector3 expected;
    };
    // The square's half diagonal, sqrt(1 + 1) = 1.414: a turn of 45 degrees about z brings a
    // corner onto the x axis at that distance.
    const float c = std::sqrt(2.0f);
    const Case cases[] = {
        {&box, {5, 0, 0}, {c, 0, 0}},                    // nearest corner of the turned box
        {&box, {0.2f, 0.1f, 0}, {0.2f, 0.1f, 0}},        // inside: the point itself
        {&box, {0, 0, 5}, {0, 0, 1}},
        {&sphere, {10, 6, 0}, {10, 3, 0}},               // centre (10, 2), radius 1 after scale
        {&sphere, {10, 2.5f, 0}, {10, 2.5f, 0}},
        {&capsule, {-10, 9, 0}, {-10, 2, 0}},            // top cap
        {&capsule, {-7, 0.5f, 0}, {-9.5f, 0.5f, 0}},     // side
    };
    for (const Case& k : cases) {
        Vector3 p = k.collider->ClosestPoint(k.query);
        EXPECT_NEAR(Vector3::Distance(p, k.expected), 0, 1e-4f) << k.collider->gameObject().GetName() << " "
                                                                 << k.query.x << "," << k.query.y;
    }
}

TEST_F(ColliderTest, BoundsFollowScaleAndRotation) {
    GameObject& o = Object("box", {1, 2, 3});
    o.transform().SetLocalScale({2, 1, 1});
    auto& box = o.AddComponent<BoxCollider>();
    EXPECT_EQ(box.bounds().size(), Vector3(2, 1, 1));
    // Bounds stay aligned with the world's axes, so a quarter turn about z swaps the x and y
    // extents, while the centre stays on the object's position.
    o.transform().SetRotation(Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(box.bounds().size(), Vector3(1, 2, 1));
    EXPECT_EQ(box.bounds().center, Vector3(1, 2, 3));
}

TEST_F(ColliderTest, KeptBoundsFollowEveryMoveOfTheObjectOrAParentAndEveryChangeOfShape) {
    GameObject& parent = Object("parent", {0, 0, 0});
    GameObject& o = Object("capsule", {1, 0, 0});
    o.transform().SetParent(&parent.transform(), false);
    auto& capsule = o.AddComponent<CapsuleCollider>();  // radius 0.5, height 2, along y
    struct Step {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything and get
        // the objects as arguments.
        void (*change)(GameObject& parent, GameObject& o, CapsuleCollider& c);
        Vector3 min, max;
    };
    // The steps add up: each expected box includes all the changes before it, so moving or
    // removing one alters those below.
    const Step steps[] = {
        {"as built", [](GameObject&, GameObject&, CapsuleCollider&) {}, {0.5f, -1, -0.5f}, {1.5f, 1, 0.5f}},
        {"read again, nothing changed",
         [](GameObject&, GameObject&, CapsuleCollider&) {},
         {0.5f, -1, -0.5f},
         {1.5f, 1, 0.5f}},
        {"the object moves",
         [](GameObject&, GameObject& g, CapsuleCollider&) {
             g.transform().SetLocalPosition({2, 0, 0});
         },
         {1.5f, -1, -0.5f},
         {2.5f, 1, 0.5f}},
        {"the parent moves",
         [](GameObject& p, GameObject&, CapsuleCollider&) {
             p.transform().SetPosition({0, 3, 0});
         },
         {1.5f, 2, -0.5f},
         {2.5f, 4, 0.5f}},
        {"the parent turns a quarter",
         [](GameObject& p, GameObject&, CapsuleCollider&) {
             // The local offset (2, 0, 0) turns to (0, 2, 0) and is added to the parent at y = 3,
             // giving a centre at y = 5. The capsule now lies along x, hence 2 wide and 1 high.
             p.transform().SetRotation(Quaternion::Euler(0, 0, 90));
         },
         {-1, 4.5f, -0.5f},
         {1, 5.5f, 0.5f}},
        {"the parent grows",
         [](GameObject& p, GameObject&, CapsuleCollider&) {
             p.transform().SetLocalScale({2, 2, 2});
         },
         {-2, 6, -1},
         {2, 8, 1}},
        {"the shape grows",
         [](GameObject&, GameObject&, CapsuleCollider& c) { c.SetHeight(4); },
         {-4, 6, -1},
         {4, 8, 1}},
        {"the centre moves",
         [](GameObject&, GameObject&, CapsuleCollider& c) {
             // The offset is turned and doubled by the parent: (0, 1, 0) becomes (-2, 0, 0), which
             // shifts the x range from -4..4 to -6..2.
             c.SetCenter({0, 1, 0});
         },
         {-6, 6, -1},
         {2, 8, 1}},
        {"a new parent",
         [](GameObject&, GameObject& g, CapsuleCollider&) { g.transform().SetParent(nullptr, false); },
         {1.5f, -1, -0.5f},
         {2.5f, 3, 0.5f}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(parent, o, capsule);
        // Reading after each change matters: bounds still held from the previous step would fail
        // here.
        const Bounds b = capsule.bounds();
        EXPECT_NEAR(Vector3::Distance(b.min(), step.min), 0, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(b.max(), step.max), 0, 1e-4f);
    }
}

TEST_F(ColliderTest, ShapeChangesAndScaleTakeEffectAtTheNextStep) {
    auto& ground = Ground("ground", {0, -0.5f, 0}, {2, 1, 2});
    Rigidbody& ball = Ball("ball", {0, 3, 0});
    StepPhysics(100);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    ball.GetComponent<SphereCollider>()->SetRadius(1);
    // The grown sphere starts out sunk into the ground, and the steps give the solver time to push
    // it up to its new radius.
    StepPhysics(60);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f);
    ball.transform().SetLocalScale({2, 2, 2});
    StepPhysics(60);
    EXPECT_NEAR(ball.transform().position().y, 2.0f, 0.05f);
    // A static collider that grows under the ball lifts it.
    ground.transform().SetLocalScale({1, 3, 1});
    // The ground keeps its centre at y = -0.5 but is now 3 high, so its top rises from 0 to 1 and
    // the ball of radius 2 rests at 3.
    StepPhysics(60);
    EXPECT_NEAR(ball.transform().position().y, 3.0f, 0.1f);
}

TEST_F(ColliderTest, ACapsuleLiesAlongItsDirection) {
    Ground();
    GameObject& log = Object("log", {0, 2, 0});
    auto& capsule = log.AddComponent<CapsuleCollider>();
    capsule.SetDirection(CapsuleCollider::XAxis);
    capsule.SetRadius(0.25f);
    capsule.SetHeight(3);
    auto& rb = log.AddComponent<Rigidbody>();
    // Without the freeze, a capsule wrongly standing along y could topple and end at the same
    // height. Held upright it would rest at 1.5, half its height, instead of 0.25.
    rb.SetConstraints(RigidbodyConstraints::FreezeRotation);
    StepPhysics(100);
    EXPECT_NEAR(log.transform().position().y, 0.25f, 0.05f);
}

}  // namespace
}  // namespace physics_test
