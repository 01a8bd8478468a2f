/*
 * Runs a level provider and a level loader in headless scenes, checking which template an index
 * resolves to and how a built level is parented and removed. The provider tests share
 * MakeProvider, which fills the authored list in the scene callback, and then compare levels by
 * name. The loader test sets up its own container and template, and steps a frame to see an unload
 * take effect.
 */
#include <gtest/gtest.h>

#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelLoader.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class LevelDataProviderTest : public testing_support::HeadlessFixture {
protected:
    // A provider with `count` authored levels named L0, L1, ...
    LevelDataProvider& MakeProvider(int count, int fixed = -1) {
        LevelDataProvider* provider = nullptr;
        // The tests read _randomLevels right after this call without a Step, so the list and the
        // fixed index are set inside the callback.
        LoadScene("levels", [&](Scene& scene) {
            provider = &GameObject::Create("LevelManager").AddComponent<LevelDataProvider>();
            provider->_fixedLevelIndex = fixed;
            for (int i = 0; i < count; ++i)
                provider->_levelData.Add({&scene.CreateTemplate("L" + std::to_string(i)).transform()});
        });
        return *provider;
    }
    static std::string NameOf(const LevelData& data) {
        return data.levelTemplate ? data.levelTemplate->gameObject().GetName() : "(none)";
    }
};

TEST_F(LevelDataProviderTest, AuthoredListFirstThenSeededRepeatWithoutLevelZeroOrRepeats) {
    auto& provider = MakeProvider(20);
    EXPECT_EQ(NameOf(provider.GetLevelData(0)), "L0");
    EXPECT_EQ(NameOf(provider.GetLevelData(19)), "L19");
    // Indexes 0 to 19 are the authored list. Index 20 is the first past it and reads slot 20 of
    // the table, not slot 0.
    EXPECT_EQ(NameOf(provider.GetLevelData(20)), "L" + std::to_string(provider._randomLevels[20]));
    EXPECT_EQ(NameOf(provider.GetLevelData(120)), NameOf(provider.GetLevelData(20)));
    for (int i = 0; i < LevelDataProvider::kRandomLevelCount; ++i) {
        EXPECT_GE(provider._randomLevels[size_t(i)], 1);
        EXPECT_LT(provider._randomLevels[size_t(i)], 20);
        if (i > 0) {
            EXPECT_NE(provider._randomLevels[size_t(i)], provider._randomLevels[size_t(i - 1)]);
        }
    }
}

TEST_F(LevelDataProviderTest, SequenceIsTheSameOnEveryRun) {
    // auto copies the table, so the first sequence does not depend on its provider once the second
    // scene loads.
    auto first = MakeProvider(6)._randomLevels;
    auto second = MakeProvider(6)._randomLevels;
    EXPECT_EQ(first, second);
}

TEST_F(LevelDataProviderTest, FixedIndexOverridesEveryRequest) {
    auto& provider = MakeProvider(5, 3);
    for (int index : {0, 4, 77}) EXPECT_EQ(NameOf(provider.GetLevelData(index)), "L3");
}

TEST_F(LevelDataProviderTest, SingleAuthoredLevelReplaysItInsteadOfReadingPastTheList) {
    auto& provider = MakeProvider(1);
    // Random picks start at 1 and stay below the level count, so a single level leaves nothing to
    // pick from; index 5 falls back to L0 and an error is logged.
    EXPECT_EQ(NameOf(provider.GetLevelData(5)), "L0");
    EXPECT_TRUE(log().Contains(LogLevel::Error, "at least two authored levels"));
}

TEST_F(LevelDataProviderTest, LoaderBuildsUnderContainerAndUnloadsAtEndOfFrame) {
    LevelLoader* loader = nullptr;
    GameObject* level = nullptr;
    LoadScene("s", [&](Scene& scene) {
        auto& container = GameObject::Create("Levels");
        container.transform().SetPosition({0, 5, 0});
        loader = &GameObject::Create("LevelManager").AddComponent<LevelLoader>();
        loader->_levelContainer = &container.transform();
        level = &scene.CreateTemplate("Arena");
        level->transform().SetPosition({3, 3, 0});
    });
    Transform* first = loader->LoadLevel(&level->transform());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), loader->_levelContainer.Get());
    // The template stands at (3, 3, 0), yet the copy sits at the container's origin, so the
    // template's own offset is dropped.
    EXPECT_EQ(first->localPosition(), Vector3::zero());
    Ref<Transform> firstRef(first);
    loader->UnloadCurrentLevel();
    Transform* second = loader->LoadLevel(&level->transform());
    EXPECT_EQ(loader->_levelContainer->childCount(), 2) << "old and new level overlap until the frame ends";
    Step();
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(loader->_levelContainer->childCount(), 1);
    EXPECT_EQ(&loader->_levelContainer->GetChild(0), second);
    EXPECT_EQ(loader->LoadLevel(nullptr), nullptr);
}

}  // namespace
