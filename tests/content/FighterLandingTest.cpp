// Landing: a fighter is grounded only when it comes onto the top of a ground piece, not when its
// trigger volume brushes a piece's side or underside.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/fighters/FighterPrefab.h"
#include "engine/physics/BoxCollider.h"
#include "game/fighters/EnemyController.h"
#include "game/fighters/HumanoidController.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// A ledge 4 wide and 1 thick: sides at x = -2 and 2, underside at y = 4, top at y = 5.
constexpr Vector3 kLedgeCenter{0, 4.5f, 0};

class FighterLandingTest : public testing_support::HeadlessFixture {
protected:
    // The enemy fighter with its hips at `spawn`, beside a ledge (turned by `ledgeAngle` degrees)
    // and, when asked, standing on a floor whose top is y = 0.
    void Build(Vector2 spawn, bool withFloor, float ledgeAngle = 0, Vector3 ledgeSize = {4, 1, 2}) {
        LoadScene("landing", [&](Scene&) {
            content::ConfigureFighterLayers();
            auto& arena = GameObject::Create("Arena");
            if (withFloor) Piece(arena, {0, -0.5f, 0}, {40, 1, 2}, 0);
            Piece(arena, kLedgeCenter, ledgeSize, ledgeAngle);
            fighter = &content::BuildFighter(arena.transform(), false, spawn, {});
        });
    }
    static void Piece(GameObject& arena, Vector3 position, Vector3 size, float angle) {
        auto& piece = GameObject::Create("Ground", arena.transform());
        piece.SetTag("ground");
        piece.transform().SetPosition(position);
        piece.transform().SetEulerAngles({0, 0, angle});
        piece.AddComponent<BoxCollider>().SetSize(size);
    }
    // Moves the (still kinematic) hips and lets the trigger feel the new place.
    void MoveHipsTo(Vector2 position) {
        fighter->transform().SetPosition({position.x, position.y, 0});
        Step(2);
    }
    HumanoidController* fighter = nullptr;
};

TEST_F(FighterLandingTest, AnUpwardLaunchBesideALedgeFliesOnPastItsSide) {
    // Standing 1.5 beside the ledge's right side: rising, the trigger reaches that side at once.
    Build({3.5f, 2.1f}, true);
    Step(30);
    ASSERT_TRUE(fighter->IsGrounded()) << "standing on the floor";

    static_cast<EnemyController&>(*fighter).Throw(Vector3::up());
    // The force takes effect with the next physics step.
    Step(2);
    const float launchSpeed = fighter->Rigidbody()->velocity().y;
    ASSERT_GT(launchSpeed, 30);
    float slowest = launchSpeed;
    bool groundedInTheAir = false;
    // A third of a second: up past the ledge's side and its top.
    for (int f = 0; f < 20; ++f) {
        Step();
        slowest = std::min(slowest, fighter->Rigidbody()->velocity().y);
        if (fighter->IsGrounded() && fighter->transform().position().y > 3) groundedInTheAir = true;
    }
    EXPECT_FALSE(groundedInTheAir) << "passing the ledge's side is no landing";
    EXPECT_GT(slowest, 0.8f * launchSpeed) << "nothing stops the launch on the way up";
    EXPECT_GT(fighter->transform().position().y, 15) << "well above the ledge's top";
}

// Records what the hips hear of their trigger volume.
class FeltRecorder : public Behaviour {
    ENGINE_COMPONENT(FeltRecorder)
    std::vector<std::string> felt;
    void OnTriggerEnter(Collider& other) override { felt.push_back(other.gameObject().GetName()); }
};

TEST_F(FighterLandingTest, TheHipsTriggerFeelsTheArenaButNoFighter) {
    LoadScene("feel", [&](Scene&) {
        content::ConfigureFighterLayers();
        auto& arena = GameObject::Create("Arena");
        Piece(arena, {0, -0.5f, 0}, {40, 1, 2}, 0);
        // Close enough for each trigger volume to reach into the other fighter.
        fighter = &content::BuildFighter(arena.transform(), false, {0, 2.1f}, {});
        content::BuildFighter(arena.transform(), true, {1.5f, 2.1f}, {});
    });
    auto& recorder = fighter->gameObject().AddComponent<FeltRecorder>();
    Step(10);
    EXPECT_EQ(recorder.felt, std::vector<std::string>{"Ground"});
    EXPECT_TRUE(fighter->IsGrounded());
}

struct Place {
    const char* what;
    float ledgeAngle;
    Vector2 first, then;
    bool groundedFirst, groundedThen;
};

class FighterLandingPlaces : public FighterLandingTest, public ::testing::WithParamInterface<Place> {};

TEST_P(FighterLandingPlaces, GroundedOnlyOverTheTopFace) {
    const Place& place = GetParam();
    // A wide, thin ledge when turned, so that its top stays the face looking up.
    const Vector3 size = place.ledgeAngle == 0 ? Vector3{4, 1, 2} : Vector3{6, 0.5f, 2};
    Build(place.first, false, place.ledgeAngle, size);
    Step(2);
    EXPECT_EQ(fighter->IsGrounded(), place.groundedFirst) << place.what << ", first place";
    MoveHipsTo(place.then);
    EXPECT_EQ(fighter->IsGrounded(), place.groundedThen) << place.what << ", then";
}

INSTANTIATE_TEST_SUITE_P(
    Places, FighterLandingPlaces,
    ::testing::Values(
        // In at the side, level with the ledge; later over the top while still inside the trigger.
        Place{"from the side, then on top", 0, {3.5f, 4.5f}, {0.5f, 6.8f}, false, true},
        // Below the underside, then beside the ledge.
        Place{"from below, then at the side", 0, {0, 2.9f}, {-3.5f, 4.2f}, false, false},
        // 1.2 beyond the side and above the top: the corner, not the top.
        Place{"over the corner, then on top", 0, {3.2f, 6.2f}, {-1.5f, 6.9f}, false, true},
        // Just past the edge by less than the hips' half width still stands on it.
        Place{"at the edge", 0, {2.3f, 6.9f}, {2.3f, 6.8f}, true, true},
        // A ledge turned by 25 degrees: above its slanted top, and beside its raised end.
        Place{"on a slanted top", 25, {-1.1f, 5.7f}, {-1.1f, 5.8f}, true, true},
        Place{"beside a slanted end", 25, {3.2f, 6.55f}, {3.8f, 6.3f}, false, false}),
    [](const ::testing::TestParamInfo<Place>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
