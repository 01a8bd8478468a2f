// Standing: a fighter held upright stays on its feet for as long as it is left on the ground, and
// is free to tumble again as soon as it launches, is knocked off or is stunned.

#include <gtest/gtest.h>

#include "content/fighters/FighterPrefab.h"
#include "engine/physics/BoxCollider.h"
#include "game/fighters/BodyType.h"
#include "game/fighters/EnemyController.h"
#include "game/fighters/HumanoidController.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class FighterStandingTest : public testing_support::HeadlessFixture {
protected:
    // The enemy fighter standing on a floor whose top is y = 0, its body under physics.
    void SetUp() override {
        HeadlessFixture::SetUp();
        LoadScene("standing", [&](Scene&) {
            content::ConfigureFighterLayers();
            auto& arena = GameObject::Create("Arena");
            auto& floor = GameObject::Create("Ground", arena.transform());
            floor.SetTag("ground");
            floor.transform().SetPosition({0, -0.5f, 0});
            floor.AddComponent<BoxCollider>().SetSize({40, 1, 2});
            fighter = &content::BuildFighter(arena.transform(), false, {0, 2.1f}, {});
            fighter->_holdUprightWhileStanding = true;
        });
        fighter->Rigidbody()->SetKinematic(false);
        // Past the second of the landing at the start.
        Step(90);
        ASSERT_TRUE(fighter->IsGrounded()) << "standing on the floor";
    }
    bool TurnFrozen() const {
        return (fighter->Rigidbody()->constraints() & RigidbodyConstraints::FreezeRotationZ) !=
               RigidbodyConstraints::None;
    }
    HumanoidController* fighter = nullptr;
};

TEST_F(FighterStandingTest, AFighterLeftStandingStaysUpright) {
    // Twenty seconds: without a hold the hips sway a little more with every second and the
    // fighter ends on the floor within five.
    float lowest = 1;
    for (int second = 0; second < 20; ++second) {
        Step(60);
        lowest = std::min(lowest, fighter->transform().up().y);
    }
    EXPECT_GT(lowest, 0.995f) << "the hips tilted";
    EXPECT_TRUE(fighter->IsGrounded());
}

TEST_F(FighterStandingTest, ALaunchOrAStunFreesTheTurn) {
    ASSERT_TRUE(TurnFrozen()) << "held while standing";
    static_cast<EnemyController&>(*fighter).Throw(Vector3::up());
    Step(2);
    EXPECT_FALSE(TurnFrozen()) << "launched";

    TearDown();
    SetUp();
    // A head hit stuns the fighter where it stands; the knock-back along the ground leaves it
    // grounded for a moment, and it may tumble from the first step.
    fighter->GetHit({1, 0, 0}, 50, BodyType::Head, false);
    Step(2);
    EXPECT_FALSE(TurnFrozen()) << "stunned";
}

TEST_F(FighterStandingTest, AKnockOffRightAfterALandingEndsFreeOnceTheLandingsSecondIsOver) {
    fighter->FallImpact();  // a landing: the turn frozen for one second
    fighter->GetHit({0, 1, 0}, 1, BodyType::Spine, false);
    Step(10);
    ASSERT_FALSE(fighter->IsGrounded()) << "knocked up off the floor";
    Step(60);
    EXPECT_FALSE(TurnFrozen()) << "the landing gave back the hold as if it were the body's own setting";
}

}  // namespace
