/*
 * Checks the camera's conversions between world, viewport and screen coordinates, its lookup as
 * the main camera and how it tracks the screen size. The tests get their camera from Make, which
 * loads a new scene around it, and then compare numbers only; no pixel is read. The expected
 * values rest on a 540 by 960 screen and a 60 degree vertical field of view.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::HeadlessFixture {
protected:
    // Relies on LoadScene having run the callback by the time it returns, since camera is
    // dereferenced straight after. A second call loads another scene, so use only the latest
    // reference.
    Camera& Make(bool orthographic, Vector3 position, Vector3 euler) {
        LoadScene("cam", [&](Scene&) {
            camera = &Camera::CreateMain(position);
            camera->orthographic = orthographic;
            camera->transform().SetEulerAngles(euler);
        });
        return *camera;
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, DefaultMainCameraLooksAlongZAtTheSideViewPlane) {
    Camera& cam = Make(false, {0, 0, -10}, {0, 0, 0});
    EXPECT_EQ(Camera::main(), &cam);
    Vector3 centre = cam.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 270, 1e-3);
    EXPECT_NEAR(centre.y, 480, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    // +x is screen right, +y screen up; a point behind the camera has a negative depth.
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, 0}).x, 270);
    EXPECT_GT(cam.WorldToScreenPoint({0, 1, 0}).y, 480);
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -20}).z, 0);
    // The vertical field of view spans the screen height at a depth: tan(30°) × 10 × 2 units.
    Vector3 top = cam.ViewportToWorldPoint({0.5f, 1, 10});
    EXPECT_NEAR(top.y, 10 * std::tan(30 * Mathf::Deg2Rad), 1e-4);
    // Half the visible height at depth 10 is about 5.77 units, so 960 pixels over 11.55 units
    // gives roughly 83 pixels per unit.
    EXPECT_NEAR(cam.PixelsPerUnitAt(10), 960 / (2 * top.y), 1e-3);
    // Main-camera lookup goes by tag, so retagging the only camera leaves nothing to find and
    // main() returns null.
    cam.gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ConversionsRoundTripForPerspectiveAndOrthographicCameras) {
    struct Case {
        bool orthographic;
        Vector3 position, euler;
    };
    const Case cases[] = {
        {false, {0, 0, -10}, {0, 0, 0}},
        {false, {3, 5, -12}, {15, -20, 5}},
        {true, {0, 2, -10}, {0, 0, 0}},
        {true, {-4, 1, 8}, {0, 180, 10}},  // looking along -z
    };
    const Vector3 points[] = {{0, 0, 0}, {2.5f, -1, 0.5f}, {-3, 4, 1}};
    for (const Case& c : cases) {
        Camera& cam = Make(c.orthographic, c.position, c.euler);
        for (Vector3 p : points) {
            Vector3 s = cam.WorldToScreenPoint(p);
            // The z of s carries the depth; without it a screen position fixes only a line, not a
            // point.
            Vector3 back = cam.ScreenToWorldPoint(s);
            EXPECT_NEAR(back.x, p.x, 1e-3) << c.orthographic;
            EXPECT_NEAR(back.y, p.y, 1e-3);
            EXPECT_NEAR(back.z, p.z, 1e-3);
            Vector3 v = cam.WorldToViewportPoint(p);
            EXPECT_NEAR(cam.ViewportToScreenPoint(v).x, s.x, 1e-2);
            Vector3 vb = cam.ViewportToWorldPoint(v);
            EXPECT_NEAR((vb - p).magnitude(), 0, 1e-3);
            // The ray through the point's screen position passes through the point.
            Ray ray = cam.ScreenPointToRay(s);
            Vector3 toPoint = p - ray.origin;
            // Subtracting the part of toPoint along the ray leaves its perpendicular distance.
            // This holds only for a unit-length direction, so an unnormalised ray would fail here
            // too.
            Vector3 off = toPoint - ray.direction * Vector3::Dot(toPoint, ray.direction);
            EXPECT_NEAR(off.magnitude(), 0, 1e-3);
            // A ray pointing the opposite way would also have zero perpendicular distance; the
            // positive dot product rules it out.
            EXPECT_GT(Vector3::Dot(toPoint, ray.direction), 0);
        }
    }
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
    Camera& cam = Make(false, {0, 0, -10}, {0, 0, 0});
    // The camera exists before the resize, so this passes only if aspect follows the current size:
    // 1080 / 1920 = 0.5625.
    Screen::SetSize(1080, 1920);
    EXPECT_FLOAT_EQ(cam.aspect(), 0.5625f);
    EXPECT_EQ(cam.pixelWidth(), 1080);
    Screen::SetSize(0, 0);  // never a division by zero
    EXPECT_EQ(cam.pixelHeight(), 1);
}

}  // namespace
