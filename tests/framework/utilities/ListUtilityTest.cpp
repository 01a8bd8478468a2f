/*
 * Checks helpers that walk a list forwards or backwards, pick a random element and shuffle. The
 * walks are tested for order, for lists that change during a walk and for ranges that leave the
 * list. The random tests compare generator states to show which generator each helper draws from:
 * picking uses the engine's global one, shuffling has its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <numeric>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/random/Random.h"
#include "framework/utilities/ListUtility.h"

using engine::ArgumentOutOfRangeException;
using KelvoGames::ListUtility;

namespace {

// Each value is its index plus 100, so a mix-up of item and index in a callback shows at once.
std::vector<int> Ten() {
    std::vector<int> v(10);
    std::iota(v.begin(), v.end(), 100);
    return v;
}

TEST(ListUtilityTest, WalksVisitTheirRangeInOrderWithIndices) {
    std::vector<int> list = Ten();
    std::vector<int> indices, items;
    auto indexed = [&](const int& item, int index) {
        items.push_back(item);
        indices.push_back(index);
    };
    struct Case {
        const char* name;
        std::function<void()> walk;
        std::vector<int> expected;
    };
    // A range is a start index and a count. The backward walk also begins at its start index and
    // goes down, so 7 and 3 give 7, 6, 5.
    const std::vector<Case> cases = {
        {"range", [&] { ListUtility::Iterate(list, 5, 3, indexed); }, {5, 6, 7}},
        {"back range", [&] { ListUtility::IterateBack(list, 7, 3, indexed); }, {7, 6, 5}},
        {"whole", [&] { ListUtility::Iterate(list, indexed); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"whole back", [&] { ListUtility::IterateBack(list, indexed); }, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"empty range", [&] { ListUtility::Iterate(list, 4, 0, indexed); }, {}},
    };
    for (const Case& c : cases) {
        // The cases share these two vectors through the callback, so both must be emptied before
        // each walk.
        indices.clear();
        items.clear();
        c.walk();
        EXPECT_EQ(indices, c.expected) << c.name;
        for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i], 100 + indices[i]) << c.name;
    }

    std::vector<int> plain;
    ListUtility::IterateBack(list, [&](const int& item) { plain.push_back(item); });
    ListUtility::Iterate(list, [&](int item) { plain.push_back(item); });
    // Ten items from each walk. The backward one begins with 109 and the forward one ends with it,
    // so both ends of the vector hold 109.
    EXPECT_EQ(plain.size(), 20u);
    EXPECT_EQ(plain.front(), 109);
    EXPECT_EQ(plain.back(), 109);
}

TEST(ListUtilityTest, EmptyListsAndMissingCallbacksCallNothing) {
    std::vector<int> empty;
    int calls = 0;
    ListUtility::Iterate(empty, [&](int) { ++calls; });
    ListUtility::IterateBack(empty, [&](int, int) { ++calls; });
    // On an empty list the range is ignored, whereas on a filled list a range past the end throws.
    ListUtility::Iterate(empty, 0, 5, [&](int, int) { ++calls; });
    EXPECT_EQ(calls, 0);

    std::vector<int> list = Ten();
    // Holds no function. The walk must skip it rather than try to call it.
    ListUtility::ItemCallback<std::vector<int>> missing;
    EXPECT_NO_THROW(ListUtility::Iterate(list, missing));
}

TEST(ListUtilityTest, BoundIsFixedAtTheStartAndElementsAreReadAtTheirVisit) {
    std::vector<int> list{1, 2, 3};
    std::vector<int> seen;
    ListUtility::Iterate(list, [&](int item, int index) {
        seen.push_back(item);
        list.push_back(item * 10);  // may reallocate under the walk
        // Changes an element before its visit, so the walk has to see 30 and not the original 3.
        // The three appended values, 10, 20 and 300, are not visited.
        if (index == 0) list[2] = 30;
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 30}));
    EXPECT_EQ(list.size(), 6u);

    std::deque<int> queue{5, 6};
    int sum = 0;
    ListUtility::IterateBack(queue, [&](int item) { sum += item; });
    EXPECT_EQ(sum, 11) << "any indexable list will do";
}

TEST(ListUtilityTest, VisitsOutsideTheListAreReported) {
    std::vector<int> list = Ten();
    // Starting at 8, a count of 5 would reach index 12 in a list of ten.
    EXPECT_THROW(ListUtility::Iterate(list, 8, 5, [](int, int) {}), ArgumentOutOfRangeException);
    std::vector<int> shrinking{1, 2, 3};
    // The bound stays at 3 while the list loses an element per visit. After two visits one element
    // is left, so index 2 no longer exists.
    EXPECT_THROW(ListUtility::Iterate(shrinking, [&](int) { shrinking.pop_back(); }),
                 ArgumentOutOfRangeException);
    EXPECT_THROW(ListUtility::GetRandomValue(std::vector<int>{}), ArgumentOutOfRangeException);
}

TEST(ListUtilityTest, GetRandomValueDrawsFromTheGlobalGenerator) {
    const std::vector<int> list = Ten();
    engine::Random::InitState(7);
    std::vector<int> expected;
    // The upper bound of Range is exclusive, so this gives indices 0 to 9. After the same seed,
    // GetRandomValue must make exactly one such draw per call, or the two sequences drift apart.
    for (int i = 0; i < 20; ++i) expected.push_back(100 + engine::Random::Range(0, 10));
    engine::Random::InitState(7);
    std::vector<int> drawn;
    for (int i = 0; i < 20; ++i) drawn.push_back(ListUtility::GetRandomValue(list));
    EXPECT_EQ(drawn, expected);
}

TEST(ListUtilityTest, ShufflePermutesWithItsOwnGeneratorAndASingleElementDrawsNothing) {
    // Taken by reference, so the state read later is the one Shuffle has used.
    engine::Xorshift128& generator = ListUtility::RandomNumberGenerator();
    std::vector<int> one{42};
    const auto before = generator.state;
    ListUtility::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{42});
    EXPECT_EQ(generator.state, before) << "no number drawn";

    const auto global = engine::Random::GetState();
    std::vector<int> list = Ten();
    bool moved = false;
    // A fair shuffle can return the original order, though for ten elements that is one chance in
    // 3628800. The repeats make a false failure practically impossible.
    for (int attempt = 0; attempt < 5 && !moved; ++attempt) {
        ListUtility::Shuffle(list);
        moved = list != Ten();
    }
    EXPECT_TRUE(moved);
    EXPECT_NE(generator.state, before);
    EXPECT_EQ(engine::Random::GetState(), global) << "the global generator is left alone";
    // Sorting must restore the starting list, which shows that no element was lost or doubled.
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, Ten());
}

}  // namespace
