/*
 * Checks how Play, Stop and Clear travel through a tree of particle systems, by their state and
 * particle counts. AddBurst gives each object a system that stays quiet until played and then
 * yields four particles, so a count of 4 or 0 tells whether a call reached it. The calls in the
 * test build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public testing_support::HeadlessFixture {};

ParticleSystem& AddBurst(GameObject& g) {
    auto& p = g.AddComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.looping = false;
    p.rateOverTime = 0;
    p.bursts = {{0, 4}};
    // A long life, so that a count of 0 comes from Stop or Clear and not from particles dying.
    p.startLifetime = FloatRange(10);
    return p;
}

// Play, Stop and Clear reach the systems of active children, however deep, and leave inactive
// ones (and what lies below them) alone.
TEST_F(ParticleSystemTest, PlayStopAndClearActOnActiveChildrenOnly) {
    ParticleSystem *root = nullptr, *child = nullptr, *grandchild = nullptr, *hidden = nullptr, *below = nullptr;
    LoadScene("s", [&](Scene&) {
        auto& r = GameObject::Create("root");
        root = &AddBurst(r);
        auto& c = GameObject::Create("child", r.transform());
        child = &AddBurst(c);
        grandchild = &AddBurst(GameObject::Create("grandchild", c.transform()));
        auto& h = GameObject::Create("hidden", r.transform());
        hidden = &AddBurst(h);
        below = &AddBurst(GameObject::Create("below", h.transform()));
        // Only this object is switched off; "below" stays active itself but must be skipped
        // because its parent is not.
        h.SetActive(false);
    });
    root->Play();
    for (ParticleSystem* p : {root, child, grandchild}) {
        EXPECT_TRUE(p->isPlaying());
        EXPECT_EQ(p->particleCount(), 4);
    }
    for (ParticleSystem* p : {hidden, below}) {
        EXPECT_FALSE(p->isPlaying());
        EXPECT_EQ(p->particleCount(), 0);
    }
    // Stopping in the middle of the tree must reach downwards only: the root keeps playing with
    // its 4 particles.
    child->Stop(true, true);
    EXPECT_TRUE(root->isPlaying());
    EXPECT_EQ(root->particleCount(), 4);
    for (ParticleSystem* p : {child, grandchild}) {
        EXPECT_FALSE(p->isEmitting());
        EXPECT_EQ(p->particleCount(), 0);
    }
    root->Clear(false);
    EXPECT_EQ(root->particleCount(), 0);
}

}  // namespace
