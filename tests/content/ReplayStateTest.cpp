// The state hash sees every bit of every body's motion, and the finger's trail follows the
// pointers without taking them from what lies under it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/replay/ReplayTrail.h"
#include "content/replay/StateHash.h"
#include "content/ui/UiBuild.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// Both tests build their own scene and advance it by hand with Step, so a value read between two
// steps belongs to one known frame.
class ReplayStateTest : public testing_support::HeadlessFixture {};

// The next representable float above v, the smallest change a float can make. From 0 it gives the
// smallest positive float, so a component at rest changes too. It holds for v below 1e9, the
// target nextafter moves towards.
float NextUp(float v) {
    return std::nextafter(v, 1e9f);
}

TEST_F(ReplayStateTest, TheHashTakesEveryBitOfEveryBodysMotion) {
    std::vector<Rigidbody*> bodies;
    LoadScene("bodies", [&bodies](Scene& scene) {
        for (int i = 0; i < 3; ++i) {
            GameObject& go = scene.CreateObject("box" + std::to_string(i));
            go.transform().SetPosition({float(i) * 2, 3, 0});
            go.AddComponent<BoxCollider>();
            bodies.push_back(&go.AddComponent<Rigidbody>());
        }
    });
    Step(5);
    // No Step may come between here and the last comparison with this value: the time is part of
    // the hash, so a new frame alone would change it.
    const uint64_t before = content::StateHash();
    EXPECT_EQ(content::StateHash(), before);
    // One bit of one body at a time, then put back.
    Rigidbody& last = *bodies.back();
    struct Change {
        std::string name;
        std::function<void()> apply, undo;
    };
    // Copies taken before any change. The lambdas below hold them by reference and write back
    // exactly these floats, which is what lets the hash return to its old value.
    const Vector3 p = last.position(), v = last.velocity(), w = last.angularVelocity();
    const Quaternion q = last.rotation();
    const std::vector<Change> changes = {
        {"position",
         [&] {
             last.SetPosition({p.x, NextUp(p.y), p.z});
         },
         [&] { last.SetPosition(p); }},
        {"rotation",
         [&] {
             last.SetRotation({q.x, q.y, NextUp(q.z), q.w});
         },
         [&] { last.SetRotation(q); }},
        {"velocity",
         [&] {
             last.SetVelocity({v.x, NextUp(v.y), v.z});
         },
         [&] { last.SetVelocity(v); }},
        {"angular velocity",
         [&] {
             last.SetAngularVelocity({w.x, w.y, NextUp(w.z)});
         },
         [&] { last.SetAngularVelocity(w); }},
    };
    for (const Change& c : changes) {
        c.apply();
        EXPECT_NE(content::StateHash(), before) << c.name;
        c.undo();
        // The undo is checked as well, so that no change carries over and the next inequality has
        // only its own cause.
        EXPECT_EQ(content::StateHash(), before) << c.name;
    }
    // A body gone.
    last.gameObject().SetActive(false);
    EXPECT_NE(content::StateHash(), before);
    last.gameObject().SetActive(true);
    // Equal only if the body comes back with the motion it had when it was switched off.
    EXPECT_EQ(content::StateHash(), before);
    // Nothing moves, yet a frame later the hash is another: the time is in it.
    for (Rigidbody* body : bodies) body->SetKinematic(true);
    // One frame passes with the bodies kinematic before the baseline is read, so the two hashes
    // compared below both come from that state.
    Step();
    const uint64_t still = content::StateHash();
    const Vector3 stillAt = last.position();
    Step();
    EXPECT_EQ(last.position(), stillAt);
    EXPECT_NE(content::StateHash(), still);
}

TEST_F(ReplayStateTest, TheTrailFollowsThePointersAndLetsThemThrough) {
    Screen::SetSize(540, 960);
    int clicks = 0;
    ReplayTrail* trail = nullptr;
    LoadScene("trail", [&](Scene& scene) {
        auto& canvas = content::ui::CanvasUnder(nullptr, "Under", 0);
        // The button is stretched over its canvas, so the presses below land on it wherever they
        // are.
        auto& rect = content::ui::Stretch(*canvas.GetComponent<RectTransform>(), "Button");
        content::ui::AddImage(rect, Color::white());
        rect.gameObject().AddComponent<Button>().onClick.Subscribe([&clicks] { ++clicks; });
        trail = &ReplayTrail::Create(scene);
    });
    auto& input = ScriptedInput::Install();
    std::vector<Image*> dots = trail->GetComponentsInChildren<Image>();
    ASSERT_EQ(dots.size(), size_t(ReplayTrail::kDots));
    auto at = [](const Image* dot) { return dot->GetComponent<RectTransform>()->position(); };

    input.PressAt({100, 200});
    Step();
    EXPECT_GT(dots[0]->color.a, 0);
    EXPECT_EQ(at(dots[0]), Vector3(100, 200, 0));
    // One frame with a pointer has filled one dot; the next is still transparent.
    EXPECT_EQ(dots[1]->color.a, 0);
    Step();  // held still
    EXPECT_EQ(at(dots[0]), Vector3(100, 200, 0));
    // A still finger leaves a point each frame too: the older one moves on to dots[1], at the same
    // place but fainter.
    EXPECT_EQ(at(dots[1]), Vector3(100, 200, 0));
    EXPECT_LT(dots[1]->color.a, dots[0]->color.a);
    input.DragTo({150, 260});
    Step();
    EXPECT_EQ(at(dots[0]), Vector3(150, 260, 0));
    EXPECT_EQ(at(dots[1]), Vector3(100, 200, 0));
    input.Release();
    Step();
    // The press at (100, 200) and the release at (150, 260) are on the same button, so the drag
    // between them still counts as one click.
    EXPECT_EQ(clicks, 1);
    // Pressed again right on a dot: the button under it still hears it.
    input.PressAt({150, 260});
    input.Release();
    Step();
    EXPECT_EQ(clicks, 2);
    // A press and its drag within one frame leave both points.
    input.PressAt({300, 400});
    input.DragTo({360, 480});
    Step();
    // Within one frame the points keep their order, press first. Across frames it is the newer
    // point that takes dots[0].
    EXPECT_EQ(at(dots[0]), Vector3(300, 400, 0));
    EXPECT_EQ(at(dots[1]), Vector3(360, 480, 0));
    EXPECT_GT(dots[1]->color.a, 0);
    input.Release();
    Step();
    // Without pointers the trail fades out.
    Step(ReplayTrail::kDots);
    // kDots frames without a pointer are enough for the oldest point to leave the last dot, and
    // the alpha must then be exactly 0, not merely small.
    for (const Image* dot : dots) EXPECT_EQ(dot->color.a, 0);
}

}  // namespace
