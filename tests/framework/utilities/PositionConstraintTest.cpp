/*
 * Runs position and velocity constraints on real rigidbodies in a headless scene and checks the
 * velocities after fixed steps of 0.02 s. A position constraint measures how far an attached body
 * breaks its limit and hands a correction to that body's ConstraintSolver, which averages what it
 * collected and changes the velocity. The order of creation matters: a constraint created before
 * the body acts in the same step, one created after it acts a step later. The velocity tests reuse
 * the fixture for speed limits, spin decay and drag.
 */
#include <gtest/gtest.h>

#include "engine/packages/Spline.h"
#include "engine/physics/SphereCollider.h"
#include "framework/utilities/InsideSpherePositionConstraint.h"
#include "framework/utilities/InsideSplinePositionConstraint.h"
#include "framework/utilities/OnSplinePositionConstraint.h"
#include "framework/utilities/OutsideSplinePositionConstraint.h"
#include "framework/utilities/QuadraticDrag.h"
#include "framework/utilities/VectorExtensions.h"
#include "framework/utilities/VelocityConstraint.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using namespace engine;
using namespace KelvoGames;

// Gives each test a scene of its own plus builders for bodies, sphere constraints and a straight
// curve. Tests that expect a correction after one step must call Sphere() before Body().
class PositionConstraintTest : public testing_support::HeadlessFixture {
protected:
    // The base set-up has to run first, because loading the scene relies on the engine it
    // prepares.
    void SetUp() override {
        HeadlessFixture::SetUp();
        LoadScene("constraints", [](Scene&) {});
    }
    // The expected velocities divide by 0.02, so changing this step length breaks their numbers.
    void StepPhysics(int steps = 1) { Step(steps, 0.02); }

    // A weightless-in-gravity ball with its solver.
    static ConstraintSolver& Body(const std::string& name, Vector3 position) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(position);
        go.AddComponent<SphereCollider>().SetRadius(0.1f);
        auto& rb = go.AddComponent<Rigidbody>();
        // With gravity and angular drag off, the changes in velocity and spin that the tests
        // measure come from the components under test.
        rb.SetUseGravity(false);
        rb.SetAngularDrag(0);
        auto& solver = go.AddComponent<ConstraintSolver>();
        solver.SetRigidbody(&rb);
        return solver;
    }
    static InsideSpherePositionConstraint& Sphere(Vector3 anchorAt, float width) {
        GameObject& go = GameObject::Create("sphere");
        go.transform().SetPosition(anchorAt);
        auto& anchor = go.AddComponent<Rigidbody>();
        // Kinematic, so the anchor stays where it was placed and distances can be worked out from
        // the start positions.
        anchor.SetKinematic(true);
        auto& c = go.AddComponent<InsideSpherePositionConstraint>();
        c.SetAnchor(&anchor);
        c.SetWidth(width);
        return c;
    }
    static Spline& Line() {
        // The curve runs along the x axis from -10 to 10, so for a body above it the y coordinate
        // is its distance from the curve.
        auto& s = GameObject::Create("curve").AddComponent<Spline>();
        s.SetType(Spline::Type::Linear);
        s.SetPoints({{-10, 0, 0}, {10, 0, 0}});
        return s;
    }
};

// Width acts as the radius of the sphere, measured to the body's centre: at 12 with width 10 the
// body is 2 too far out, and its own collider radius of 0.1 does not count.
TEST_F(PositionConstraintTest, InsideSphereCarriesABodyBackToItsBoundaryScaledByDecay) {
    auto& constraint = Sphere({0, 0, 0}, 10);
    auto& body = Body("body", {12, 0, 0});
    constraint.attachedBodies.emplace_back(&body);
    StepPhysics();
    // 0.5 × (−2 ÷ 0.02) along the line to the anchor.
    EXPECT_NEAR(body.velocity().x, -50, 1e-3f);
    EXPECT_NEAR(body.velocity().y, 0, 1e-6f);
    // Zero shows that the solver empties its collection once applied; a leftover correction would
    // be used again in the next step.
    EXPECT_EQ(body.impulseCount(), 0);
}

TEST_F(PositionConstraintTest, TwoConstraintsOnOneBodyAverageTheirCorrections) {
    auto& wide = Sphere({0, 0, 0}, 10);
    auto& narrow = Sphere({0, 0, 0}, 8);
    auto& body = Body("body", {12, 0, 0});
    wide.attachedBodies.emplace_back(&body);
    narrow.attachedBodies.emplace_back(&body);
    StepPhysics();
    // −50 and 0.5 × (−4 ÷ 0.02) = −100: the average, not the sum.
    EXPECT_NEAR(body.velocity().x, -75, 1e-3f);
}

TEST_F(PositionConstraintTest, IgnoredAxesTakeNoPartInTheTestOrTheCorrection) {
    auto& constraint = Sphere({0, 0, 0}, 10);
    constraint.SetIgnoredAxes(false, true, false);
    auto& above = Body("above", {0, 12, 0});
    // With y ignored the distance is 12 and the excess 2. If y counted, the distance would be 13
    // and the correction would be larger and tilted.
    auto& aside = Body("aside", {12, 5, 0});
    aside.rigidbody()->SetVelocity({0, 3, 0});
    constraint.attachedBodies = {&above, &aside};
    StepPhysics();
    EXPECT_EQ(above.velocity(), Vector3::zero()) << "12 up counts for nothing";
    EXPECT_NEAR(aside.velocity().x, -50, 1e-3f);
    EXPECT_NEAR(aside.velocity().y, 3, 1e-4f) << "no braking along the ignored axis";
}

TEST_F(PositionConstraintTest, CorrectionsCollectedAfterTheSolverRanApplyInTheNextStep) {
    auto& body = Body("body", {12, 0, 0});  // its solver runs before the constraint below
    auto& constraint = Sphere({0, 0, 0}, 10);
    constraint.attachedBodies.emplace_back(&body);
    StepPhysics();
    EXPECT_EQ(body.velocity(), Vector3::zero());
    // The correction is waiting in the solver, which had already run in this step.
    EXPECT_EQ(body.impulseCount(), 1);
    StepPhysics();
    EXPECT_NEAR(body.velocity().x, -50, 1e-3f);
}

// Each of the three constraints gets one body that breaks its rule and one that keeps it. With
// width 2 the expected speeds are -75 for inside at 5, +25 for outside at 1 and -25 for on at 3;
// the satisfied bodies stay at rest.
TEST_F(PositionConstraintTest, SplineTubeConstraintsInsideOutsideAndOn) {
    Spline& curve = Line();
    struct Case {
        AbstractSplinePositionConstraint* constraint;
        float startY;
        float expectedVy;
    };
    auto& inside = GameObject::Create("inside").AddComponent<InsideSplinePositionConstraint>();
    auto& outside = GameObject::Create("outside").AddComponent<OutsideSplinePositionConstraint>();
    auto& on = GameObject::Create("on").AddComponent<OnSplinePositionConstraint>();
    const Case cases[] = {
        {&inside, 5, 0.5f * (2 - 5) / 0.02f}, {&inside, 1, 0},
        {&outside, 1, 0.5f * (2 - 1) / 0.02f}, {&outside, 3, 0},
        {&on, 3, 0.5f * (2 - 3) / 0.02f},      {&on, 2, 0},
    };
    int i = 0;
    std::vector<ConstraintSolver*> bodies;
    for (const Case& c : cases) {
        c.constraint->SetSpline(&curve);
        c.constraint->SetWidth(2);
        // The bodies stand at x = -8, -5, up to 7: within the ends of the curve, and 3 apart so
        // that their colliders do not touch.
        auto& body = Body("body" + std::to_string(i), {float(3 * i - 8), c.startY, 0});
        c.constraint->attachedBodies.emplace_back(&body);
        bodies.push_back(&body);
        ++i;
    }
    StepPhysics();
    for (size_t k = 0; k < bodies.size(); ++k) EXPECT_NEAR(bodies[k]->velocity().y, cases[k].expectedVy, 1e-3f) << k;
}

TEST_F(PositionConstraintTest, ConstraintsWithoutTheirReferenceOrBodiesDoNothing) {
    auto& lonely = GameObject::Create("lonely").AddComponent<InsideSplinePositionConstraint>();
    auto& body = Body("body", {0, 50, 0});
    lonely.attachedBodies.emplace_back(&body);
    // A null entry in the list has to be skipped without stopping the step.
    lonely.attachedBodies.emplace_back(nullptr);
    auto& sphere = GameObject::Create("sphere").AddComponent<InsideSpherePositionConstraint>();
    sphere.attachedBodies.emplace_back(&body);
    // Two steps are needed because the sphere was created after the body, so a wrong correction
    // from it would show only in the second.
    StepPhysics(2);
    EXPECT_EQ(body.velocity(), Vector3::zero());
}

// An alias of the fixture that gives the velocity tests a suite name of their own.
class VelocityTest : public PositionConstraintTest {};

TEST_F(VelocityTest, SpeedIsEasedIntoTheBandAndSpinDecays) {
    auto& body = Body("body", {0, 0, 0});
    Rigidbody& rb = *body.rigidbody();
    // Raises the rigidbody's own cap on spin, so that the cap cannot be what lowers 10 to 9.
    rb.SetMaxAngularVelocity(100);
    auto& limit = rb.gameObject().AddComponent<VelocityConstraint>();
    limit.linearSpeedConstraint = FloatRange(0, 100);
    rb.SetVelocity({200, 0, 0});
    rb.SetAngularVelocity({0, 0, 10});
    StepPhysics();
    // One step covers nine tenths of the way to the nearest limit: 200 becomes 110 here, and 10
    // becomes 46 when the minimum is 50.
    EXPECT_NEAR(rb.velocity().x, 200 + 0.9f * (100 - 200), 1e-3f);
    EXPECT_NEAR(rb.angularVelocity().z, 9, 1e-4f);
    limit.linearSpeedConstraint = FloatRange(50, 100);
    rb.SetVelocity({0, 10, 0});
    StepPhysics();
    EXPECT_NEAR(rb.velocity().y, 10 + 0.9f * 40, 1e-3f) << "raised towards the minimum";
}

// The body has no linear speed and the constraint keeps its defaults. A decay of 0.9 a step, as in
// the test above, would leave 5 × 0.729 = 3.645 after three steps.
TEST_F(VelocityTest, ABodySpinningInPlaceIsLeftAlone) {
    auto& body = Body("body", {0, 0, 0});
    Rigidbody& rb = *body.rigidbody();
    rb.gameObject().AddComponent<VelocityConstraint>();
    rb.SetAngularVelocity({0, 0, 5});
    StepPhysics(3);
    EXPECT_NEAR(rb.angularVelocity().z, 5, 1e-4f);
}

TEST_F(VelocityTest, ClampMagnitudeKeepsDirectionAndHandlesZero) {
    EXPECT_EQ(VectorExtensions::ClampMagnitude({3, 4, 0}, 0, 1), Vector3(0.6f, 0.8f, 0));
    // The length of 5 is below the minimum of 10, so the vector is doubled. A zero vector has no
    // direction to stretch and stays zero even with a minimum of 1.
    EXPECT_EQ(VectorExtensions::ClampMagnitude({3, 4, 0}, 10, 20), Vector3(6, 8, 0));
    EXPECT_EQ(VectorExtensions::ClampMagnitude({3, 4, 0}, 1, 20), Vector3(3, 4, 0));
    EXPECT_EQ(VectorExtensions::ClampMagnitude({0, 0, 0}, 1, 2), Vector3::zero());
}

TEST_F(VelocityTest, QuadraticDragGrowsWithTheSquareOfSpeed) {
    auto& body = Body("body", {0, 0, 0});
    Rigidbody& rb = *body.rigidbody();
    rb.gameObject().AddComponent<QuadraticDrag>();
    rb.SetVelocity({0, -10, 0});
    StepPhysics();
    // Deceleration is 0.5 × 10² = 50, which over 0.02 s takes 1 off the speed and leaves -9.
    EXPECT_NEAR(rb.velocity().y, -10 + 0.5f * 100 * 0.02f, 1e-4f);
    rb.SetVelocity({0.01f, 0, 0});
    StepPhysics();
    EXPECT_NEAR(rb.velocity().x, 0.01f, 1e-6f) << "below the threshold no drag";
}

}  // namespace
