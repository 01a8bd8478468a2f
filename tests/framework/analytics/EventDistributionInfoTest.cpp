/*
 * Checks the window of placement tags as a plain value, without a scene: reading from the newest
 * end, removal, and the JSON round trip. Tags are stored oldest first, while GetByLastIndex counts
 * back from the newest, so the two directions must not be mixed up.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/analytics/EventDistributionInfo.h"

using KelvoGames::Analytics::EventDistributionInfo;

namespace {

EventDistributionInfo Window(std::initializer_list<const char*> tags) {
    EventDistributionInfo info;
    for (const char* t : tags) info.AddPlacement(t);
    return info;
}

TEST(EventDistributionInfoTest, ReadsFromTheNewestEndWithNoneOutsideTheWindow) {
    struct Case {
        EventDistributionInfo window;
        const char *last, *preLast, *prePreLast, *concat2, *concat3;
    };
    // Joined text runs from oldest to newest and is padded with "None" on the left: one tag joined
    // over three places gives "None,None,LvlSrt".
    const Case cases[] = {
        {Window({"LvlSrt", "LvlFl", "Fs"}), "Fs", "LvlFl", "LvlSrt", "LvlFl,Fs", "LvlSrt,LvlFl,Fs"},
        {Window({"LvlSrt"}), "LvlSrt", "None", "None", "None,LvlSrt", "None,None,LvlSrt"},
        {Window({}), "None", "None", "None", "None,None", "None,None,None"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.window.GetByLastIndex(0), c.last);
        EXPECT_EQ(c.window.GetByLastIndex(1), c.preLast);
        EXPECT_EQ(c.window.GetByLastIndex(2), c.prePreLast);
        EXPECT_EQ(c.window.ConcatLastPlacements(2), c.concat2);
        EXPECT_EQ(c.window.ConcatLastPlacements(3), c.concat3);
    }
    // A count of zero gives an empty text, not "None".
    EXPECT_EQ(Window({"a"}).ConcatLastPlacements(0), "");
    EXPECT_EQ(Window({"a"}).GetPlacement(-1), "None");
}

TEST(EventDistributionInfoTest, RemovesFirstEqualTagOrByIndex) {
    auto w = Window({"a", "b", "a"});
    // Takes out the first "a" and keeps the later one, leaving "b,a".
    w.RemovePlacement("a");
    EXPECT_EQ(w.ConcatLastPlacements(2), "b,a");
    // Index 5 is outside the two remaining tags and changes nothing; index 0 then removes "b".
    w.RemoveAt(5);
    w.RemoveAt(0);
    EXPECT_EQ(w.ConcatLastPlacements(1), "a");
}

TEST(EventDistributionInfoTest, JsonIsThePlacementArrayOldestFirst) {
    auto w = Window({"LvlSrt", "LvlFl", "Fs"});
    EXPECT_EQ(w.ToJson(), R"({"_placements":["LvlSrt","LvlFl","Fs"]})");
    EventDistributionInfo read;
    std::string error;
    ASSERT_TRUE(EventDistributionInfo::FromJson(R"({"_placements":["LvlSrt","LvlFl","Fs"]})", read, error));
    EXPECT_EQ(read.Placements(), w.Placements());

    // Filled beforehand to show that a failed read leaves the target as it was, even when the
    // first array element was valid.
    read = Window({"kept"});
    EXPECT_FALSE(EventDistributionInfo::FromJson(R"({"_placements":["a",3]})", read, error));
    EXPECT_EQ(error, "window._placements[1] is not a string");
    EXPECT_FALSE(EventDistributionInfo::FromJson("{oops", read, error));
    EXPECT_EQ(read.GetByLastIndex(0), "kept");
}

}  // namespace
