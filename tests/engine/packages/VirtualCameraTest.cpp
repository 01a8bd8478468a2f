/*
 * Checks how a brain on the main camera picks one virtual camera by priority and moves the real
 * camera to it. The fixture sets up a still camera with priority 5 and a following one with
 * priority 0; raising or lowering the second one's priority and stepping time makes the brain
 * blend between them. Steps carry an explicit time where the blend is measured.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/packages/CameraBrain.h"
#include "engine/packages/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class VirtualCameraTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        LoadScene("vcam", [&](Scene&) {
            Camera& cam = Camera::CreateMain();
            brain = &cam.gameObject().AddComponent<CameraBrain>();
            brain->blendSeconds = 1;
            target = &GameObject::Create("fighter").transform();
            target->SetPosition({4, 2, 0});
            arena = &GameObject::Create("arena cam").AddComponent<VirtualCamera>();
            arena->transform().SetPosition({0, 3, -20});
            arena->priority = 5;
            closeUp = &GameObject::Create("close-up").AddComponent<VirtualCamera>();
            closeUp->priority = 0;
            closeUp->follow = target;
            closeUp->lookAt = target;
            // Added to the target at (4, 2, 0) this gives (4, 3, -5).
            closeUp->followOffset = {0, 1, -5};
        });
        // This first frame picks the arena camera without a blend, so each test starts from a
        // settled view.
        Step();
    }
    Vector3 CameraPosition() const { return Camera::main()->transform().position(); }
    CameraBrain* brain = nullptr;
    Transform* target = nullptr;
    VirtualCamera *arena = nullptr, *closeUp = nullptr;
};

TEST_F(VirtualCameraTest, TheHighestPriorityIsLiveAndTheFirstOneIsACut) {
    EXPECT_EQ(brain->activeVirtualCamera(), arena);
    EXPECT_EQ(CameraPosition(), Vector3(0, 3, -20));
    EXPECT_FALSE(brain->isBlending());
    // The close-up keeps its offset from the target and looks at it.
    EXPECT_EQ(closeUp->transform().position(), Vector3(4, 3, -5));
    Vector3 ahead = closeUp->transform().forward();
    EXPECT_NEAR(Vector3::Dot(ahead, (Vector3(4, 2, 0) - Vector3(4, 3, -5)).normalized()), 1, 1e-4);
}

TEST_F(VirtualCameraTest, SwitchingBlendsWithEaseInOutOverTheBlendTime) {
    std::vector<VirtualCamera*> activated;
    brain->cameraActivated += [&](VirtualCamera* to, VirtualCamera*) { activated.push_back(to); };
    closeUp->priority = 10;
    Step(1, 0.0);  // the switch frame: the blend starts where the camera is
    EXPECT_TRUE(brain->isBlending());
    EXPECT_EQ(activated, std::vector<VirtualCamera*>{closeUp});
    Vector3 from{0, 3, -20}, to{4, 3, -5};
    // With t = 0.25, 3t² - 2t³ = 0.1875 - 0.03125 = 0.15625, and the next quarter lands on one
    // half.
    Step(1, 0.25);
    // Ease in-out at a quarter: 0.15625 of the way, slower than linear.
    Vector3 expected = Vector3::LerpUnclamped(from, to, 0.15625f);
    EXPECT_NEAR((CameraPosition() - expected).magnitude(), 0, 1e-3);
    Step(1, 0.25);
    EXPECT_NEAR((CameraPosition() - Vector3::Lerp(from, to, 0.5f)).magnitude(), 0, 1e-3);
    // Three more quarters bring the total to 1.25 seconds, past the one-second blend.
    Step(3, 0.25);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(CameraPosition(), to);
    // Following goes on after the blend.
    target->SetPosition({6, 2, 0});
    // One frame is enough, since the offset is applied without any lag.
    Step();
    EXPECT_EQ(CameraPosition(), Vector3(6, 3, -5));
    // Dropping the priority again blends back to the arena camera.
    closeUp->priority = 0;
    Step(6, 0.25);
    EXPECT_EQ(brain->activeVirtualCamera(), arena);
    EXPECT_EQ(CameraPosition(), Vector3(0, 3, -20));
}

}  // namespace
