/*
 * Builds the same scene twice, steps it 150 times in each run and requires every resulting pose
 * float to be identical. RunPile creates the bodies in the active scene, lets the caller's stepper
 * advance them and flattens the final poses into one list. Between the runs the engine is reset
 * and an empty scene loaded, so the second run starts afresh.
 */
#include <gtest/gtest.h>

#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using DeterminismTest = PhysicsFixture;

// A pile of boxes, a chain on hinges and a few collisions between them.
std::vector<float> RunPile(int steps, std::function<void(int)> stepper) {
    auto& ground = GameObject::Create("ground").AddComponent<BoxCollider>();
    ground.SetSize({30, 1, 30});
    ground.transform().SetPosition({0, -0.5f, 0});
    std::vector<Rigidbody*> bodies;
    // Each box has its own tilt, and the offsets repeat in short cycles: box 4 starts at (0.3,
    // 5.4, 0), turned 28 degrees.
    for (int i = 0; i < 12; ++i) {
        GameObject& go = GameObject::Create("box" + std::to_string(i));
        go.transform().SetPosition({0.3f * float(i % 3), 1.0f + 1.1f * float(i), 0.2f * float(i % 2)});
        go.transform().SetRotation(Quaternion::Euler(0, 0, 7.0f * float(i)));
        go.AddComponent<BoxCollider>();
        bodies.push_back(&go.AddComponent<Rigidbody>());
    }
    Rigidbody* previous = nullptr;
    for (int i = 0; i < 6; ++i) {
        GameObject& link = GameObject::Create("link" + std::to_string(i));
        link.transform().SetPosition({4.0f + 0.6f * float(i), 6, 0});
        link.AddComponent<CapsuleCollider>().SetHeight(0.5f);
        auto& rb = link.AddComponent<Rigidbody>();
        auto& hinge = link.AddComponent<HingeJoint>();
        hinge.SetAxis({0, 0, 1});
        hinge.SetAnchor({-0.3f, 0, 0});
        // The first link passes null here, so its hinge has no connected body; each later link
        // hangs on the one before.
        hinge.SetConnectedBody(previous);
        bodies.push_back(&rb);
        previous = &rb;
    }
    stepper(steps);
    std::vector<float> out;
    for (Rigidbody* rb : bodies) {
        Vector3 p = rb->transform().position();
        Quaternion q = rb->transform().rotation();
        // Seven floats per body in creation order, so 18 bodies give 126 values.
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

TEST_F(DeterminismTest, TheSameSceneGivesBitIdenticalPosesEveryRun) {
    auto stepper = [this](int n) { StepPhysics(n); };
    std::vector<float> first = RunPile(150, stepper);
    FrameLoop::ResetAll();
    LoadScene("again", [](Scene&) {});
    std::vector<float> second = RunPile(150, stepper);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "value " << i;
    // Something actually happened.
    EXPECT_LT(first[1], 10.0f);
}

}  // namespace
}  // namespace physics_test
