/*
 * Builds a demo scene in which several camera behaviours act at once on one moving target. The
 * runner's position depends only on the clock, and the drones and the orbit rig refer to its
 * transform, so the runner has to be created before them. The main camera hangs at the end of a
 * chain of objects with one pose-writing component on each, and a driver beside the shaker adds
 * trauma at intervals.
 */
#include "content/scenes/SandboxCamerasScene.h"

#include <cmath>

#include "content/scenes/SandboxKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/cameras/CameraAspectRatioScaler.h"
#include "game/cameras/FloatingAnimation.h"
#include "game/cameras/LookAtCameraFollower.h"
#include "game/cameras/OrbitCamera.h"
#include "game/cameras/Rotator.h"
#include "game/cameras/ShakeableTransform.h"
#include "game/cameras/SimpleCameraFollower.h"
#include "game/cameras/ThirdPersonCameraFollower.h"

namespace content {
namespace {
using namespace engine;
using namespace content::sandbox;

// Runs the runner round a circle, facing where it goes.
class SandboxCircleRunner : public Behaviour {
    ENGINE_COMPONENT(SandboxCircleRunner)
    float radius = 6;
    float speed = 0.5f;  // radians per second
    void Update() override {
        // Taken from the clock rather than added up per frame, so the path does not depend on the
        // frame rate. At 0.5 radians per second a lap takes 2 pi / 0.5, about 12.6 seconds.
        const float a = Time::time() * speed;
        transform().SetPosition({std::cos(a) * radius, 0.5f, std::sin(a) * radius});
        // The tangent of the circle, which is the derivative of the position without the radius.
        // At angle 0 the runner is at x = 6 and faces (0, 0, 1). It faces along its motion only
        // while speed is positive.
        transform().SetRotation(Quaternion::LookRotation({-std::sin(a), 0, std::cos(a)}));
    }
};

// Knocks the camera every few seconds.
class SandboxShakeDriver : public Behaviour {
    ENGINE_COMPONENT(SandboxShakeDriver)
    Ref<ShakeableTransform> shake;
    float every = 3;
    // Clock time at which the next knock is due. It is set apart from the interval, so changing
    // that alone leaves the first knock at 3 seconds.
    float _next = 3;
    void Update() override {
        if (Time::time() < _next || !shake) return;
        // Steps on from the planned time, not from now, so a late frame does not shift the rhythm:
        // a knock due at 3 that happens at 3.02 is still followed by one due at 6. After a long
        // gap the overdue knocks come one per frame until the plan catches up.
        _next += every;
        shake->AddMiddleTrauma();
    }
};

enum class DroneKind { Simple, LookAt, ThirdPerson };

// Makes a small sphere and gives it the follower for its kind. The last branch takes whatever the
// first two do not name, so a further kind needs a branch of its own ahead of it.
void Drone(Scene& scene, const char* name, const MaterialPtr& material, Vector3 at, DroneKind kind,
           Transform& runner) {
    GameObject& drone = Primitive(scene, name, PrimitiveMesh::Sphere, material, at, {0.5f, 0.5f, 0.5f});
    if (kind == DroneKind::Simple) {
        auto& f = drone.AddComponent<SimpleCameraFollower>();
        f._target = runner;
        f._offset = {0, 3, 0};
    } else if (kind == DroneKind::LookAt) {
        auto& f = drone.AddComponent<LookAtCameraFollower>();
        f._target = runner;
        f._shouldFollow = true;
        f._shouldLookAt = true;
        f._followRotationY = true;
        f._offset = {2, 1.5f, -2};
        f._smoothTime = 0.5f;
    } else {
        auto& f = drone.AddComponent<ThirdPersonCameraFollower>();
        f._target = runner;
        f._offset = {0, 1, -3};
        f._minMaxY = FloatRange(0.5f, 2.5f);
    }
}
}  // namespace

void BuildSandboxCamerasScene(Scene& scene) {
    Caption("sandbox-cameras: arrow keys orbit the camera");
    // Half a unit thick and centred at -0.25, so the top lies at y = 0; it reaches 10 units from
    // the centre, which leaves room for the circle of radius 6.
    Primitive(scene, "floor", PrimitiveMesh::Box, Toon("floor", Color(0.55f, 0.7f, 0.5f)), {0, -0.25f, 0},
              {20, 0.5f, 20});
    GameObject& runner = Primitive(scene, "runner", PrimitiveMesh::Capsule, Toon("runner", Color(0.9f, 0.4f, 0.3f)),
                                   {6, 0.5f, 0});
    runner.AddComponent<SandboxCircleRunner>();

    // Each drone starts within about three units of the runner's own starting point, so the
    // followers have little distance to make up at first.
    Drone(scene, "simple-drone", Toon("simple", Color(0.3f, 0.5f, 0.9f)), {6, 3, 0}, DroneKind::Simple,
          runner.transform());
    Drone(scene, "lookat-drone", Toon("lookat", Color(0.9f, 0.8f, 0.3f)), {6, 2, -2}, DroneKind::LookAt,
          runner.transform());
    Drone(scene, "thirdperson-drone", Toon("third", Color(0.7f, 0.3f, 0.8f)), {6, 1, -3}, DroneKind::ThirdPerson,
          runner.transform());

    GameObject& post = Primitive(scene, "post", PrimitiveMesh::Box, Toon("post", Color(0.8f, 0.8f, 0.85f)),
                                 {0, 1, 0}, {0.6f, 2, 0.6f});
    auto& rotator = post.AddComponent<Rotator>();
    rotator._rotationAnglePerSecond = 90;
    rotator.speedFactor = 1;
    GameObject& buoy = Primitive(scene, "buoy", PrimitiveMesh::Sphere, Toon("buoy", Color(1, 0.6f, 0.2f)),
                                 {-3, 1, 3}, {0.8f, 0.8f, 0.8f});
    auto& floating = buoy.AddComponent<FloatingAnimation>();
    floating._direction = {0, 1, 0};

    // Orbit rig > aspect mount > camera, so that the three poses they write never collide.
    GameObject& rig = scene.CreateObject("orbit-rig");
    auto& orbit = rig.AddComponent<OrbitCamera>();
    orbit.focus = runner.transform();
    orbit.distance = 14;
    orbit.orbitAngles = {35, 0};
    orbit.alignDelay = 2;
    GameObject& mount = GameObject::Create("aspect-mount", rig.transform());
    auto& scaler = mount.AddComponent<CameraAspectRatioScaler>();
    scaler._referenceResolution = {1080, 1920};
    scaler._zoomFactor = {0, 0, 4};
    scaler._alwaysUpdate = true;
    Camera& camera = Camera::CreateMain({0, 0, 0});
    camera.transform().SetParent(&mount.transform(), false);
    camera.backgroundColor = Color::FromBytes(126, 196, 230);
    auto& shake = camera.gameObject().AddComponent<ShakeableTransform>();
    camera.gameObject().AddComponent<SandboxShakeDriver>().shake = shake;
}

}  // namespace content
