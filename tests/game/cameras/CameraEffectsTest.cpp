/*
 * Checks four camera and motion components by building a small scene, stepping frames and
 * comparing the transform with worked values. Screen size is shared static state, so the fixture
 * resets it after each test. The aspect tests set a size, build a main camera with the scaler and
 * read its position after a frame. The shake tests start from a scene with an off-origin, turned
 * object, add trauma and follow the offset as the trauma fades. The rotator and floating tests
 * measure movement over a counted number of frames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/cameras/CameraAspectRatioScaler.h"
#include "game/cameras/FloatingAnimation.h"
#include "game/cameras/Rotator.h"
#include "game/cameras/ShakeableTransform.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/VectorExpect.h"

using namespace engine;
using testing_support::ExpectNear;

namespace {

class CameraEffectsTest : public testing_support::HeadlessFixture {
protected:
    void TearDown() override {
        // Undoes the sizes set by the aspect tests, which would otherwise carry over into whatever
        // test runs next in the same process.
        Screen::Reset();
        HeadlessFixture::TearDown();
    }
    Camera* camera = nullptr;
};

TEST_F(CameraEffectsTest, AspectScalerMovesTheCameraByTheAspectMismatch) {
    struct Case {
        Vector2 reference;
        Vector3 zoom;
        Vector3 expected;
    };
    const Case cases[] = {
        {{1080, 1920}, {0, 0, 1}, {0, 0, -10.125f}},
        {{1080, 1920}, {1, 1, 1}, {-0.125f, -0.125f, -10.125f}},
        {{1080, 0}, {1, 1, 1}, {0, 0, -10}},
        {{1000, 2000}, {1, 1, 1}, {0, 0, -10}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(500, 1000);  // aspect 0.5
        // Each case loads a new scene because the scaler has already moved the previous camera.
        LoadScene("aspect", [&](Scene&) {
            camera = &Camera::CreateMain();
            auto& scaler = camera->gameObject().AddComponent<CameraAspectRatioScaler>();
            scaler._referenceResolution = c.reference;
            scaler._zoomFactor = c.zoom;
        });
        Step();
        ExpectNear(camera->transform().position(), c.expected);
    }
}

TEST_F(CameraEffectsTest, AspectScalerRefitsEveryFrameOnlyWhenAskedTo) {
    Screen::SetSize(500, 1000);
    CameraAspectRatioScaler* scaler = nullptr;
    LoadScene("aspect", [&](Scene&) {
        camera = &Camera::CreateMain();
        scaler = &camera->gameObject().AddComponent<CameraAspectRatioScaler>();
        scaler->_referenceResolution = {1080, 1920};
        scaler->_zoomFactor = {0, 0, 1};
    });
    Step();
    Screen::SetSize(1000, 1000);
    Step();
    // The screen is now square, but without the flag the fit from the first frame stands.
    EXPECT_NEAR(camera->transform().position().z, -10.125f, 1e-4f);
    scaler->_alwaysUpdate = true;
    Step();
    // The new fit starts again from -10 and gives -9.5625. Adding to the earlier -10.125 would
    // give -9.6875, so offsets must not pile up.
    EXPECT_NEAR(camera->transform().position().z, -10 + (1 - 0.5625f), 1e-4f);
}

class ShakeTest : public CameraEffectsTest {
protected:
    void SetUp() override {
        CameraEffectsTest::SetUp();
        LoadScene("shake", [&](Scene&) {
            GameObject& g = GameObject::Create("shaken");
            // A rest pose away from the origin and turned by 30 degrees tells a return to rest
            // apart from a reset to zero.
            g.transform().SetLocalPosition({1, 2, 3});
            g.transform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
            shake = &g.AddComponent<ShakeableTransform>();
        });
    }
    ShakeableTransform* shake = nullptr;
};

TEST_F(ShakeTest, TraumaIsClampedAndFadesToTheRestPose) {
    shake->AddBigTrauma();
    shake->AddBigTrauma();
    EXPECT_FLOAT_EQ(shake->Trauma(), 1);
    Step();
    EXPECT_GT(Vector3::Distance(shake->transform().localPosition(), {1, 2, 3}), 1e-4f);
    Step(40);  // 2/3 s at 1.5 a second, and a frame for rounding
    EXPECT_FLOAT_EQ(shake->Trauma(), 0);
    // A frame places the object with the trauma it had before that frame's decay, so one more
    // frame is needed after trauma reaches 0. The position must then match exactly, with a
    // tolerance of 0.
    Step();
    ExpectNear(shake->transform().localPosition(), {1, 2, 3}, 0);
    EXPECT_LT(Quaternion::Angle(shake->transform().localRotation(), Quaternion::Euler(0, 30, 0)), 1e-3f);
}

TEST_F(ShakeTest, ShakeGrowsWithTraumaToTheExponent) {
    shake->InduceStress(0.5f);
    Step();
    const Vector3 offset = shake->transform().localPosition() - Vector3(1, 2, 3);
    // The 0.25 equals the trauma of 0.5 squared, taken before the frame lowers it to 0.475. Noise
    // is read after the frame and must still return what that frame used, so no Step may come in
    // between.
    EXPECT_NEAR(offset.x, shake->Noise(0, 10) * 0.5f * 0.25f, 1e-5f);
    EXPECT_NEAR(offset.y, shake->Noise(1, 20) * 0.5f * 0.25f, 1e-5f);
    EXPECT_NEAR(offset.z, shake->Noise(2, 30) * 0.5f * 0.25f, 1e-5f);
    EXPECT_NEAR(shake->Trauma(), 0.5f - 1.5f / 60, 1e-5f);
    for (float n : {shake->Noise(0, 0), shake->Noise(3, 7), shake->Noise(5, 100)}) {
        EXPECT_GE(n, -1);
        EXPECT_LE(n, 1);
    }
}

TEST_F(CameraEffectsTest, RotatorSpinsBackwardsOnlyOnceItsSpeedIsRaised) {
    Rotator* rotator = nullptr;
    LoadScene("rotator", [&](Scene&) {
        rotator = &GameObject::Create("spinner").AddComponent<Rotator>();
        rotator->_rotationAnglePerSecond = 90;
    });
    // A rate of 90 alone must not turn the object while the speed factor keeps its default.
    Step(30);
    EXPECT_LT(Quaternion::Angle(rotator->transform().rotation(), Quaternion::identity()), 1e-4f);
    rotator->speedFactor = 1;
    Step(60);
    // One second at 90 degrees backwards is -90, which reads as 270.
    EXPECT_NEAR(rotator->transform().eulerAngles().y, 270, 0.05f);
}

TEST_F(CameraEffectsTest, FloatingAnimationBobsThereAndBack) {
    Transform* floating = nullptr;
    LoadScene("float", [&](Scene&) {
        GameObject& g = GameObject::Create("float");
        g.transform().SetLocalPosition({0, 1, 0});
        g.AddComponent<FloatingAnimation>();
        floating = &g.transform();
    });
    float highest = 0;
    for (int i = 0; i < 40; ++i) {
        Step();
        highest = std::max(highest, floating->localPosition().z);
        EXPECT_NEAR(floating->localPosition().y, 1, 1e-6f);
    }
    EXPECT_NEAR(highest, 1, 1e-3f);
    // Starting from the peak, the second 40 frames have to contain the whole way back to 0.
    float lowest = highest;
    for (int i = 0; i < 40; ++i) {
        Step();
        lowest = std::min(lowest, floating->localPosition().z);
    }
    EXPECT_NEAR(lowest, 0, 1e-3f);
}

}  // namespace
