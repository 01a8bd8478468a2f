#pragma once
// Scene tests of the physics module: a headless engine stepped one fixed step (0.02 s) per frame.

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/HeadlessFixture.h"

namespace physics_test {

using namespace engine;

// Records the contact and trigger hooks its object receives, as "enter:<other>" and so on.
class HookRecorder : public Behaviour {
    ENGINE_COMPONENT(HookRecorder)
    std::vector<std::string> events;
    std::vector<Collision> collisions;
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("enter:" + c.gameObject->GetName());
        collisions.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override { events.push_back("exit:" + c.gameObject->GetName()); }
    void OnTriggerEnter(Collider& other) override { events.push_back("trigger-enter:" + other.gameObject().GetName()); }
    void OnTriggerExit(Collider& other) override { events.push_back("trigger-exit:" + other.gameObject().GetName()); }
};

class PhysicsFixture : public testing_support::HeadlessFixture {
protected:
    static constexpr float kStep = 0.02f;

    // Builds an empty scene; objects are then made with the helpers below and are live at once.
    void SetUp() override {
        HeadlessFixture::SetUp();
        LoadScene("physics", [](Scene&) {});
    }
    void StepPhysics(int steps = 1) { Step(steps, kStep); }

    static GameObject& Object(const std::string& name, Vector3 position) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(position);
        return go;
    }
    // A static box (no body).
    static BoxCollider& Ground(const std::string& name = "ground", Vector3 center = {0, -0.5f, 0},
                               Vector3 size = {20, 1, 20}) {
        auto& box = Object(name, center).AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    static Rigidbody& Ball(const std::string& name, Vector3 position, float radius = 0.5f, bool gravity = true) {
        GameObject& go = Object(name, position);
        go.AddComponent<SphereCollider>().SetRadius(radius);
        auto& rb = go.AddComponent<Rigidbody>();
        rb.SetUseGravity(gravity);
        return rb;
    }
    static PhysicsWorld& PhysicsOfScene() { return SceneManager::GetActiveScene().GetSystem<PhysicsWorld>(); }
};

}  // namespace physics_test
