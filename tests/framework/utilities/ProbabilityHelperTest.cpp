/*
 * Tests weighted picking: a helper holds pairs of value and weight, and a draw between zero and
 * the sum selects the pair whose share it falls into. Fixed draws check the borders, while seeded
 * random draws check frequencies and repeatability. Negative weights are stored as given but count
 * as zero when summed or picked. When no pair matches, the result is the default value of the
 * type, so the integer tests avoid 0 as a real value.
 */
#include "framework/utilities/ProbabilityHelper.h"

#include <gtest/gtest.h>

#include <map>

#include "framework/utilities/ProbabilityValidator.h"

namespace KelvoGames::Probability {
namespace {

// The weights 1, 2 and 1 split the range into [0,1) for value 1, [1,3) for value 2 and [3,4) for
// value 3.
ProbabilityHelper<int> OneTwoOne() {
    ProbabilityHelper<int> h;
    h.AddProbability(1, 1);
    h.AddProbability(2, 2);
    h.AddProbability(3, 1);
    return h;
}

TEST(ProbabilityHelperTest, PicksTheFirstValueWhoseRunningTotalExceedsTheDraw) {
    ProbabilityHelper<int> h = OneTwoOne();
    EXPECT_FLOAT_EQ(h.Sum(), 4);
    // A draw on a border belongs to the next value, because the total must exceed it. Draw 4
    // equals the full sum, so no pair matches and 0 comes back; a draw below zero takes the first
    // value.
    const std::pair<float, int> cases[] = {{0, 1}, {0.99f, 1}, {1, 2}, {2.99f, 2},
                                           {3, 3}, {3.99f, 3}, {4, 0}, {-1, 1}};
    for (auto [draw, expected] : cases) EXPECT_EQ(h.GetValueByProbability(draw), expected) << draw;

    ProbabilityHelper<int> zeros;
    zeros.AddProbability(7, 0);
    zeros.AddProbability(8, 1);
    // A weight of zero is passed over even at draw 0, since a total of 0 does not exceed it.
    EXPECT_EQ(zeros.GetValueByProbability(0), 8);
}

TEST(ProbabilityHelperTest, RunningSubtractionRoundsWithWeightsFloatsCannotHold) {
    ProbabilityHelper<int> h;
    h.AddProbability(1, 0.3f);
    h.AddProbability(2, 0.5f);
    // With weights that floats hold exactly, as in the test above, a draw equal to the sum gives
    // the default value instead.
    h.AddProbability(3, 0.2f);
    // (sum - 0.3) - 0.5 lands just below 0.2 in float arithmetic, so the sum itself still picks 3.
    EXPECT_EQ(h.GetValueByProbability(h.Sum()), 3);
}

TEST(ProbabilityHelperTest, RandomPicksFollowTheWeightsWithTheEngineSource) {
    // Seeding fixes the sequence, so the counts are the same on each run. Weights 1 and 3 out of 4
    // give 1000 and 3000 expected picks; the standard deviation is about 27, so 120 leaves ample
    // room.
    engine::Random::InitState(2);
    ProbabilityHelper<std::string> h;
    h.AddProbability("never", 0);
    h.AddProbability("rare", 1);
    h.AddProbability("common", 3);
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[h.GetRandomValue()];
    // count() is used because operator[] would insert the missing key.
    EXPECT_EQ(counts.count("never"), 0u);
    EXPECT_NEAR(counts["rare"], 1000, 120);
    EXPECT_NEAR(counts["common"], 3000, 120);

    engine::Random::InitState(5);
    std::vector<std::string> first;
    for (int i = 0; i < 10; ++i) first.push_back(h.GetRandomValue());
    engine::Random::InitState(5);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(h.GetRandomValue(), first[size_t(i)]);
}

TEST(ProbabilityHelperTest, NegativeWeightsCountAsZeroAndWarnWhenSet) {
    engine::LogCapture log;
    ProbabilityHelper<int> h;
    h.AddProbability(1, -2);
    h.AddProbability(ProbabilityPair<int>("", 2, 1));
    h.AddProbability(3, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PROBABILITY: weight -2 is not a valid weight"));
    // One warning in total: the two valid weights were added silently.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_FLOAT_EQ(h.Sum(), 2);
    // The weight of -2 takes no share, so value 2 owns [0,1) and value 3 owns [1,2). Subtracting
    // it instead would make the sum 0.
    const std::pair<float, int> cases[] = {{0, 2}, {0.5f, 2}, {1, 3}, {1.99f, 3}, {2, 0}};
    for (auto [draw, expected] : cases) EXPECT_EQ(h.GetValueByProbability(draw), expected) << draw;
    h.SetProbability(3, -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PROBABILITY: weight -1 is not a valid weight"));
    // The stored weight is not clamped; callers that read it back see the negative number.
    EXPECT_EQ(h.GetProbability(3), -1);

    ProbabilityHelper<int> negatives;
    negatives.AddProbability(1, -1);
    negatives.AddProbability(2, -1);
    EXPECT_FALSE(negatives.HasAnyProbability());
    engine::Random::InitState(2);
    // The total weight is zero, so each draw must fall through to the default 0 and not to one of
    // the listed values.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(negatives.GetRandomValue(), 0) << "draw " << i;
}

TEST(ProbabilityHelperTest, EmptyHelperGivesTheDefaultValue) {
    ProbabilityHelper<std::string> h;
    EXPECT_EQ(h.Sum(), 0);
    EXPECT_EQ(h.GetRandomValue(), "");
    EXPECT_FALSE(h.HasAnyProbability());
    ProbabilityHelper<int*> refs;
    EXPECT_EQ(refs.GetRandomValue(), nullptr);
}

TEST(ProbabilityHelperTest, EditingWeightsTouchesOnlyTheFirstPairOfAValue) {
    ProbabilityHelper<int> h = OneTwoOne();
    // Adds a second pair for value 2 at index 3, which the edit below must leave at 9.
    h.AddProbability(ProbabilityPair<int>("again", 2, 9));
    h.SetProbability(2, 0.5f);
    EXPECT_FLOAT_EQ(h.GetProbability(2), 0.5f);
    EXPECT_FLOAT_EQ(h.Pairs()[3].Probability(), 9);
    EXPECT_FLOAT_EQ(h.GetProbability(1), 1);
    h.SetProbability(ProbabilityPair<int>("", 3, 0));
    EXPECT_FLOAT_EQ(h.GetProbability(3), 0);
    // A weight of zero does not remove the pair, so the value is still found.
    EXPECT_TRUE(h.HasProbabilityForValue(3));
    EXPECT_FALSE(h.HasProbabilityForValue(4));
    EXPECT_EQ(h.GetProbability(4), 0);

    engine::LogCapture log;
    // Setting an unknown value warns and adds nothing.
    h.SetProbability(4, 1);
    EXPECT_FALSE(h.HasProbabilityForValue(4));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PROBABILITY"));

    std::vector<int> visited;
    // Value and index are packed into one number, so 23 is value 2 at index 3, the duplicate pair.
    h.Iterate([&](const ProbabilityPair<int>& p, int index) { visited.push_back(p.Value() * 10 + index); });
    EXPECT_EQ(visited, (std::vector<int>{10, 21, 32, 23}));
}

TEST(ProbabilityHelperTest, AddingAndBlendingPairEntriesByPosition) {
    ProbabilityHelper<int> a, b;
    a.AddProbability(1, 0.2f);
    a.AddProbability(2, -0.5f);
    b.AddProbability(9, 0.1f);
    b.AddProbability(9, 0.1f);
    b.AddProbability(9, 5);
    // The result keeps the values and length of the left side, and the third pair of b is ignored.
    // Clamping follows the addition: -0.5 + 0.1 = -0.4 becomes 0, whereas clamping first would
    // give 0.1.
    ProbabilityHelper<int> sum = a + b;
    ASSERT_EQ(sum.Pairs().size(), 2u);
    EXPECT_EQ(sum.Pairs()[0].Value(), 1);
    EXPECT_NEAR(sum.Pairs()[0].Probability(), 0.3f, 1e-6f);
    EXPECT_EQ(sum.Pairs()[1].Probability(), 0);

    ProbabilityHelper<int> half = ProbabilityHelper<int>::Lerp(a, b, 0.5f);
    EXPECT_NEAR(half.Pairs()[0].Probability(), 0.15f, 1e-6f);
    EXPECT_EQ(half.Pairs()[1].Value(), 2);
    // The blend factor is limited to 1, giving b's weights; without the limit the first weight
    // would be 0.2 - 2 × 0.1 = 0.
    ProbabilityHelper<int> beyond = ProbabilityHelper<int>::Lerp(a, b, 2);
    EXPECT_NEAR(beyond.Pairs()[0].Probability(), 0.1f, 1e-6f);
    EXPECT_NEAR(beyond.Pairs()[1].Probability(), 0.1f, 1e-6f);

    // The left side may not have more pairs than the right, even at factor 0 where the right side
    // would add no weight.
    EXPECT_THROW(b + a, engine::ArgumentException);
    EXPECT_THROW(ProbabilityHelper<int>::Lerp(b, a, 0), engine::ArgumentException);
}

TEST(ProbabilityHelperTest, PairsCompareByValueAndWeightNotName) {
    EXPECT_EQ(ProbabilityPair<int>("a", 1, 0.5f), ProbabilityPair<int>("b", 1, 0.5f));
    EXPECT_NE(ProbabilityPair<int>("a", 1, 0.5f), ProbabilityPair<int>("a", 1, 0.25f));
    // Equal pairs must hash alike for hashed containers to find them, so the name stays out of the
    // hash too.
    EXPECT_EQ(ProbabilityPair<int>("a", 1, 0.5f).GetHashCode(),
              ProbabilityPair<int>("b", 1, 0.5f).GetHashCode());
    EXPECT_TRUE(ProbabilityValidator::IsValidProbability(0));
    EXPECT_FALSE(ProbabilityValidator::IsValidProbability(-0.1f));
}

}  // namespace
}  // namespace KelvoGames::Probability
