/*
 * Tests three camera followers by moving or turning a target and checking where the camera
 * settles. Build loads a scene with a target and a camera, links the two, and lets the test adjust
 * the follower before any Step. Some tests ask MoveToPosition for the destination directly, others
 * step for seconds of frames and compare the camera's real position and facing. Wide step counts
 * let the smoothing die out, so the expected values are the resting ones.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/cameras/LookAtCameraFollower.h"
#include "game/cameras/SimpleCameraFollower.h"
#include "game/cameras/ThirdPersonCameraFollower.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// A failed check is reported at the lines in here, not at the caller's; the values printed have to
// identify the call.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraFollowersTest : public testing_support::HeadlessFixture {
protected:
    template <class Follower>
    Follower& Build(Vector3 targetPosition, const std::function<void(Follower&)>& setUp) {
        Follower* follower = nullptr;
        LoadScene("followers", [&](Scene&) {
            target = &GameObject::Create("target").transform();
            target->SetPosition(targetPosition);
            GameObject& camera = GameObject::Create("camera");
            follower = &camera.AddComponent<Follower>();
            follower->_target = target;
            setUp(*follower);
        });
        return *follower;
    }
    Transform* target = nullptr;
};

TEST_F(CameraFollowersTest, SimpleFollowerIgnoresAnUnfollowedHeight) {
    auto& follower = Build<SimpleCameraFollower>({2, 7, 3}, [](SimpleCameraFollower& f) { f._followY = false; });
    // With the default offset the camera sits 11 up and 10 back: 3 - 10 = -7. The target's height
    // of 7 is left out, otherwise y would be 18.
    ExpectNear(follower.MoveToPosition(), {2, 11, -7});
    target->SetPosition({4, 50, 3});
    Step(120);
    ExpectNear(follower.MoveToPosition(), {4, 11, -7});
    ExpectNear(follower.transform().position(), {4, 11, -7}, 0.01f);
}

TEST_F(CameraFollowersTest, SimpleFollowerSmoothsWithinItsSpeedLimit) {
    auto& follower = Build<SimpleCameraFollower>({0, 0, 0}, [](SimpleCameraFollower& f) {
        // With no offset the camera starts on its destination, so all the distance it covers comes
        // from the target's jump.
        f._offset = {0, 0, 0};
        f._maxSpeed = 6;
    });
    target->SetPosition({100, 0, 0});
    Step(60);  // one second at no more than 6 units per second
    const float x = follower.transform().position().x;
    // The lower bound shows that the camera really moves; the upper one is the limit over one
    // second, with a little room for rounding.
    EXPECT_GT(x, 3.0f);
    EXPECT_LE(x, 6.01f);
}

TEST_F(CameraFollowersTest, LookAtFollowerGlidesToItsFirstDestinationUntilToldToFollow) {
    auto& follower = Build<LookAtCameraFollower>({1, 0, 0}, [](LookAtCameraFollower&) {});
    target->SetPosition({30, 0, 0});
    Step(120);
    // The target moved to x = 30 before the first Step, yet the camera goes to x = 1: the
    // destination was fixed while the scene was being built.
    ExpectNear(follower.transform().position(), {1, 11, -10}, 0.01f);
    follower._shouldFollow = true;
    Step(120);
    ExpectNear(follower.transform().position(), {30, 11, -10}, 0.01f);
}

TEST_F(CameraFollowersTest, LookAtFollowerAimsAtTheTargetAndTurnsWithItsHeading) {
    auto& follower = Build<LookAtCameraFollower>({0, 0, 0}, [](LookAtCameraFollower& f) {
        // Following has to be on, because the target is turned only after the build and a fixed
        // destination would miss it.
        f._shouldFollow = true;
        f._shouldLookAt = true;
        f._followRotationY = true;
        f._offset = {0, 0, -10};
        f._lookAtOffset = {0, 1, 0};
    });
    target->SetRotation(Quaternion::Euler(0, 90, 0));
    Step(180);
    // The offset behind the target is turned with its heading: behind a target facing +x is -x.
    ExpectNear(follower.transform().position(), {-10, 0, 0}, 0.01f);
    // The camera looks at the point one unit above the target, so from (-10, 0, 0) the aim is
    // along (10, 1, 0).
    Vector3 aim = (Vector3(0, 1, 0) - follower.transform().position()).normalized();
    ExpectNear(follower.transform().forward(), aim, 1e-3f);
}

TEST_F(CameraFollowersTest, LookAtFollowerAppliesRelativeAngles) {
    auto& follower = Build<LookAtCameraFollower>({0, 0, 0}, [](LookAtCameraFollower& f) {
        f._hasRelativeRotation = true;
        f._relativeAngles = {0, 90};
        f._offset = {0, 0, -10};
    });
    // No Step comes before these checks. Turning (0, 0, -10) by 90 degrees about y gives (-10, 0,
    // 0), and the second relative angle becomes the camera's heading.
    ExpectNear(follower.MoveToPosition(), {-10, 0, 0});
    ExpectNear(follower.transform().eulerAngles(), {0, 90, 0}, 1e-2f);
}

TEST_F(CameraFollowersTest, ThirdPersonFollowerKeepsARisingTargetInItsHeightBand) {
    auto& follower = Build<ThirdPersonCameraFollower>({0, 0, 0}, [](ThirdPersonCameraFollower& f) {
        f._offset = {0, 10, -5};
        f._minMaxY = FloatRange(1, 3);
    });
    target->SetPosition({0, 40, 0});
    Step(180);
    // The offset's height of 10 is cut to the band's upper end of 3 and counted from the target:
    // 40 + 3 = 43.
    ExpectNear(follower.transform().position(), {0, 43, -5}, 0.01f);
    target->SetPosition({0, 0, 20});
    Step(180);
    // The band moves down with the target: height 0 + 3, and depth 20 - 5 = 15.
    ExpectNear(follower.transform().position(), {0, 3, 15}, 0.01f);
}

TEST_F(CameraFollowersTest, ThirdPersonFollowerTrailsBehindTheTargetHeading) {
    auto& follower = Build<ThirdPersonCameraFollower>({0, 0, 0}, [](ThirdPersonCameraFollower& f) {
        f._offset = {0, 2, -6};
        f._minMaxY = FloatRange(0, 5);
        f._shift = {0, 0, 1};
    });
    target->SetRotation(Quaternion::Euler(0, 90, 0));
    Step(240);
    // Anchor one unit ahead of the target along +x, offset turned to point back along -x.
    ExpectNear(follower.transform().position(), {-5, 2, 0}, 0.02f);
    Vector3 toAnchor = (Vector3(1, 0, 0) - follower.transform().position()).normalized();
    // The camera faces the anchor rather than the target. Seen from (-5, 2, 0) the two lie about
    // 18.4 and 21.8 degrees below level, so half a degree tells them apart.
    EXPECT_LT(Vector3::Angle(follower.transform().forward(), toAnchor), 0.5f);
}

TEST_F(CameraFollowersTest, ThirdPersonFollowerTurnsFasterWithLargerFrames) {
    // Builds a new scene for each frame length, so both measurements start with the camera facing
    // +x and the target 90 degrees away along +z. The result is the angle still left after one
    // frame.
    auto turnAfterOneFrame = [&](double seconds) {
        auto& follower = Build<ThirdPersonCameraFollower>({0, 0, 10}, [](ThirdPersonCameraFollower& f) {
            f._minMaxY = FloatRange(0, 0);
            f.transform().SetRotation(Quaternion::Euler(0, 90, 0));
        });
        Step(1, seconds);
        Vector3 toTarget = (Vector3(0, 0, 10) - follower.transform().position()).normalized();
        return Vector3::Angle(follower.transform().forward(), toTarget);
    };
    EXPECT_GT(turnAfterOneFrame(0.0005), 80.0f);
    EXPECT_LT(turnAfterOneFrame(0.1), 5.0f);
}

TEST_F(CameraFollowersTest, ThirdPersonResetRestoresThePoseAtCreation) {
    auto& follower = Build<ThirdPersonCameraFollower>({0, 0, 0}, [](ThirdPersonCameraFollower& f) {
        // The pose is set after the component was added, and it still has to be the one that Reset
        // brings back.
        f.transform().SetPosition({1, 2, 3});
        f._offset = {0, 4, -4};
        f._minMaxY = FloatRange(0, 10);
    });
    Step(30);
    EXPECT_GT(Vector3::Distance(follower.transform().position(), {1, 2, 3}), 0.5f);
    // Reset works at once; no frame is stepped before the pose is compared.
    follower.Reset();
    ExpectNear(follower.transform().position(), {1, 2, 3});
    EXPECT_LT(Quaternion::Angle(follower.transform().rotation(), Quaternion::identity()), 0.01f);
}

}  // namespace
