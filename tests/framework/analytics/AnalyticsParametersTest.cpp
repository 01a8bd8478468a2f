/*
 * Tests a bag of named values kept in four typed sections, ints, floats, bools and strings, and
 * its JSON form. Set replaces a value and Add folds into it, while a merged view over all sections
 * is built on request and stays out of the JSON. The tests write a bag with ToJson and read it
 * back with FromJson, then compare sections, order and single values. They also feed in values
 * JSON can't hold and texts that must be refused.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "framework/analytics/AnalyticsParameters.h"

using namespace KelvoGames::Analytics;

namespace {

// Lists one section as pairs in the bag's own order, so a test can check the order and the
// presence of a key, which the getters don't show. T must be exactly int, float, bool or
// std::string; another type gives an empty list.
template <class T>
std::vector<std::pair<std::string, T>> Pairs(const AnalyticsParameters& bag) {
    std::vector<std::pair<std::string, T>> out;
    auto collect = [&](const std::string& k, const T& v) { out.emplace_back(k, v); };
    // The branches have to be `if constexpr`: `collect` takes only a T, and passing it to the
    // string iterator when T is int, for example, would not compile.
    if constexpr (std::is_same_v<T, int>) bag.IterateOverInts(collect);
    if constexpr (std::is_same_v<T, float>) bag.IterateOverFloats(collect);
    if constexpr (std::is_same_v<T, bool>) bag.IterateOverBools(collect);
    if constexpr (std::is_same_v<T, std::string>) bag.IterateOverStrings(collect);
    return out;
}

TEST(AnalyticsParametersTest, AddFoldsIntoAbsentAndPresentKeys) {
    AnalyticsParameters bag;
    bag.AddInt("n", 1);
    EXPECT_EQ(bag.GetInt("n"), 1);
    bag.AddInt("n", 1);
    EXPECT_EQ(bag.GetInt("n"), 2);

    bag.AddFloat("f", 0.5f);
    bag.AddFloat("f", 0.25f);
    EXPECT_FLOAT_EQ(bag.GetFloat("f"), 0.75f);

    bag.AddString("s", "ab");
    EXPECT_EQ(bag.GetString("s"), "ab");
    bag.AddString("s", "cd");
    EXPECT_EQ(bag.GetString("s"), "abcd");

    bag.AddBool("b", false);
    // Checked through the pairs, because GetBool returns false for an absent key too. Adding false
    // must still create the key.
    EXPECT_TRUE(Pairs<bool>(bag) == (std::vector<std::pair<std::string, bool>>{{"b", false}}));
    bag.AddBool("b", true);
    bag.AddBool("b", false);
    // Bools fold as a logical or: once true, adding false doesn't turn it back.
    EXPECT_TRUE(bag.GetBool("b"));
}

TEST(AnalyticsParametersTest, MissingKeysReadAsSectionDefaults) {
    AnalyticsParameters bag;
    EXPECT_EQ(bag.GetInt("x"), 0);
    EXPECT_EQ(bag.GetFloat("x"), 0.0f);
    EXPECT_FALSE(bag.GetBool("x"));
    EXPECT_EQ(bag.GetString("x"), "");
    // Asking for missing keys must not create them.
    EXPECT_TRUE(bag.IsEmpty());
}

TEST(AnalyticsParametersTest, MergedViewKeepsFirstPositionAndLastSectionValue) {
    AnalyticsParameters bag;
    bag.SetInt("a", 1);
    bag.SetInt("k", 7);
    bag.SetFloat("f", 1.5f);
    bag.SetString("k", "text");
    const auto& merged = bag.ToObjectDictionary();
    std::vector<std::string> keys;
    for (const auto& [k, v] : merged) keys.push_back(k);
    // "k" is set as an int and as a string. It keeps the place it got from the ints, ahead of "f",
    // but shows the string, since strings are merged last.
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "k", "f"}));
    ASSERT_NE(merged.Find("k"), nullptr);
    EXPECT_EQ(std::get<std::string>(*merged.Find("k")), "text");
    EXPECT_EQ(std::get<float>(*merged.Find("f")), 1.5f);
    // Typed sections stay independent.
    EXPECT_EQ(bag.GetInt("k"), 7);

    bag.Clear();
    EXPECT_TRUE(bag.IsEmpty());
}

TEST(AnalyticsParametersTest, SetCopiesWithoutTouchingOtherKeysOrTheMergedView) {
    AnalyticsParameters target;
    target.SetInt("own", 5);
    target.SetInt("shared", 1);
    AnalyticsParameters other;
    other.SetInt("shared", 9);
    other.SetString("name", "x");
    // Builds the source's merged view before the copy, so that the comparison of `plain` with a
    // bag that never built one covers this case.
    other.ToObjectDictionary();
    target.Set(other);
    EXPECT_EQ(target.GetInt("own"), 5);
    EXPECT_EQ(target.GetInt("shared"), 9);
    EXPECT_EQ(target.GetString("name"), "x");

    AnalyticsParameters plain;
    plain.Set(other);
    AnalyticsParameters reference;
    reference.SetInt("shared", 9);
    reference.SetString("name", "x");
    EXPECT_TRUE(plain.TypedSectionsEqual(reference));

    target.Add(other);
    // Add folds where Set replaced: 9 + 9 gives 18 and "x" + "x" gives "xx".
    EXPECT_EQ(target.GetInt("shared"), 18);
    EXPECT_EQ(target.GetString("name"), "xx");
}

TEST(AnalyticsParametersTest, JsonOfEmptyBagHasFourSectionsWithEmptyArrays) {
    AnalyticsParameters bag;
    // The text is compared as a whole, so the order of the sections and the lack of spaces are
    // part of the format. Keys and values are parallel arrays: the value at an index belongs to
    // the key at the same index.
    EXPECT_EQ(bag.ToJson(), R"({"_ints":{"_keys":[],"_values":[]},"_floats":{"_keys":[],"_values":[]},)"
                            R"("_bools":{"_keys":[],"_values":[]},"_strings":{"_keys":[],"_values":[]}})");
}

TEST(AnalyticsParametersTest, JsonRoundTripKeepsPairsOrderAndNoMergedView) {
    AnalyticsParameters bag;
    bag.SetInt("z", 3);
    bag.SetInt("a", -4);
    bag.SetFloat("f", 0.1f);
    bag.SetFloat("g", 123.456f);
    bag.SetBool("t", true);
    bag.SetBool("u", false);
    bag.SetString("s", "h\"i");
    bag.SetString("e", "");
    bag.ToObjectDictionary();
    std::string json = bag.ToJson();
    // Floats are written with the few digits that identify them as floats. Widened to double
    // first, 0.1f would come out as 0.10000000149011612.
    EXPECT_NE(json.find(R"("_values":[0.1,123.456])"), std::string::npos) << json;
    EXPECT_EQ(json.find("_objects"), std::string::npos);

    AnalyticsParameters read;
    std::string error;
    ASSERT_TRUE(AnalyticsParameters::FromJson(json, read, error)) << error;
    EXPECT_TRUE(read.TypedSectionsEqual(bag));
    // "z" was set before "a" and stays first: keys keep the order of insertion and aren't sorted.
    EXPECT_EQ(Pairs<int>(read), (std::vector<std::pair<std::string, int>>{{"z", 3}, {"a", -4}}));
    EXPECT_EQ(read.GetFloat("f"), 0.1f);
}

TEST(AnalyticsParametersTest, TextsWithInvalidUtf8AreWrittenWithReplacementCharacters) {
    AnalyticsParameters bag;
    // The byte FF never occurs in UTF-8, and C3 opens a two-byte sequence that nothing completes.
    // Each is written as U+FFFD, the bytes EF BF BD.
    bag.SetString("Placement", "Shop\xFF");
    bag.SetInt("Bad\xC3", 1);
    std::string text;
    ASSERT_NO_THROW(text = bag.ToJson());
    AnalyticsParameters read;
    std::string error;
    ASSERT_TRUE(AnalyticsParameters::FromJson(text, read, error)) << error;
    EXPECT_EQ(read.GetString("Placement"), "Shop\xEF\xBF\xBD");
    // Keys are repaired like values, so the entry is found only under its repaired name after
    // reading.
    EXPECT_EQ(read.GetInt("Bad\xEF\xBF\xBD"), 1);
}

TEST(AnalyticsParametersTest, FloatsJsonCannotHoldAreWrittenAsTheNearestNumberThatReadsBack) {
    // Must exist before ToJson runs, since the warnings are logged during the writing.
    engine::LogCapture log;
    constexpr float kMax = std::numeric_limits<float>::max();
    AnalyticsParameters bag;
    bag.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    bag.SetFloat("up", std::numeric_limits<float>::infinity());
    bag.SetFloat("down", -std::numeric_limits<float>::infinity());
    bag.SetFloat("top", kMax);
    bag.AddFloat("top", kMax);  // overflows to infinity
    bag.SetFloat("plain", 0.1f);
    AnalyticsParameters read;
    std::string error;
    ASSERT_TRUE(AnalyticsParameters::FromJson(bag.ToJson(), read, error)) << error;
    // NaN becomes 0 and the infinities become the largest float of their sign. "top" is doubled
    // past the range by AddFloat and so ends at the same limit.
    EXPECT_EQ(Pairs<float>(read),
              (std::vector<std::pair<std::string, float>>{
                  {"nan", 0}, {"up", kMax}, {"down", -kMax}, {"top", kMax}, {"plain", 0.1f}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "float parameter 'nan' is NaN"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "float parameter 'down' is -infinite"));

    // A number beyond the float range in an edited text reads as the largest float.
    ASSERT_TRUE(AnalyticsParameters::FromJson(R"({"_floats":{"_keys":["a","b"],"_values":[1e39,-1e300]}})",
                                              read, error))
        << error;
    // The largest float is about 3.4e38, so both numbers are out of range. The pairs of the
    // earlier read are gone: a successful FromJson replaces the content of its target.
    EXPECT_EQ(Pairs<float>(read), (std::vector<std::pair<std::string, float>>{{"a", kMax}, {"b", -kMax}}));
}

TEST(AnalyticsParametersTest, AddingToACounterAtTheTopOfTheRangeKeepsItThere) {
    AnalyticsParameters bag;
    bag.SetInt("n", INT_MAX);
    bag.AddInt("n", 1);
    // The sum stops at the limit; a plain int addition would overflow, which is undefined in C++.
    EXPECT_EQ(bag.GetInt("n"), INT_MAX);
    bag.SetInt("m", INT_MIN);
    bag.AddInt("m", -1);
    EXPECT_EQ(bag.GetInt("m"), INT_MIN);
}

TEST(AnalyticsParametersTest, ReadsTextWrittenByEarlierRuns) {
    // A fixed text, not one produced by ToJson, so a change of the format that breaks stored data
    // shows up here even if writing and reading still agree.
    const char* stored =
        R"({"_ints":{"_keys":["InterstitialCount","LevelsCompleted","SessionDuration"],"_values":[1,4,93]},)"
        R"("_floats":{"_keys":["SessionPlaytime"],"_values":[61.0]},"_bools":{"_keys":[],"_values":[]},)"
        R"("_strings":{"_keys":[],"_values":[]}})";
    AnalyticsParameters read;
    std::string error;
    ASSERT_TRUE(AnalyticsParameters::FromJson(stored, read, error)) << error;
    EXPECT_EQ(read.GetInt("InterstitialCount"), 1);
    EXPECT_EQ(read.GetInt("SessionDuration"), 93);
    EXPECT_EQ(read.GetFloat("SessionPlaytime"), 61.0f);

    // A key listed twice ends with its later value.
    ASSERT_TRUE(
        AnalyticsParameters::FromJson(R"({"_ints":{"_keys":["k","k"],"_values":[1,2]}})", read, error));
    // This text has only the ints: absent sections are accepted.
    EXPECT_EQ(read.GetInt("k"), 2);
}

TEST(AnalyticsParametersTest, MalformedTextsAreRejectedWithAReasonAndLeaveTheTargetAlone) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The cases run from broken syntax through wrong shapes to single wrong elements. 3000000000
    // is a whole number but above the int limit of 2147483647, so it gets the same reason as 1.5.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"_ints\":", "not valid JSON"},
        {"[1,2]", "not a JSON object"},
        {R"({"_ints":{"_keys":["a","b"],"_values":[1]}})", "_ints has 2 keys but only 1 values"},
        {R"({"_ints":{"_keys":["a"],"_values":[1.5]}})", "_ints._values[0] is not an integer"},
        {R"({"_ints":{"_keys":["a"],"_values":[3000000000]}})", "_ints._values[0] is not an integer"},
        {R"({"_bools":{"_keys":["a"],"_values":[1]}})", "_bools._values[0] is not a boolean"},
        {R"({"_strings":{"_keys":[2],"_values":["x"]}})", "_strings._keys[0] is not a string"},
        {R"({"_floats":{"_keys":"a","_values":[]}})", "_floats._keys is not an array"},
        {R"({"_floats":7})", "_floats is not an object"},
    };
    for (const Case& c : cases) {
        AnalyticsParameters target;
        // Filled beforehand, to show that a refused text leaves the old content in place.
        target.SetInt("kept", 1);
        std::string error;
        EXPECT_FALSE(AnalyticsParameters::FromJson(c.text, target, error)) << c.text;
        // Only a part of the message has to match, so its other wording may change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(target.GetInt("kept"), 1);
    }
}

}  // namespace
