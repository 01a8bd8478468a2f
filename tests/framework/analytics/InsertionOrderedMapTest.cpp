#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/analytics/InsertionOrderedMap.h"

using namespace KelvoGames::Analytics;

namespace {

using Map = InsertionOrderedMap<std::string>;
using Entries = std::vector<std::pair<std::string, std::string>>;

Entries EntriesOf(const Map& map) {
    return Entries(map.begin(), map.end());
}

Map Filled(const Entries& entries) {
    Map map;
    for (const auto& [key, value] : entries) map.Set(key, value);
    return map;
}

// Keys longer than a short string's inline room, so a key kept from an earlier fill is storage.
const std::string kLongA = "a key longer than the inline room of a string";
const std::string kLongB = "another key longer than the inline room";

}  // namespace

// A map refilled after Clear, or overwritten by a copy, shows only what it holds now: entries
// kept from before are neither walked, found, nor compared.
TEST(InsertionOrderedMapTest, KeptEntriesOfAnEarlierFillStayOutOfSight) {
    struct Case {
        const char* name;
        Entries before, after;
    };
    const std::vector<Case> cases = {
        {"fewer keys", {{kLongA, "1"}, {kLongB, "2"}, {"c", "3"}}, {{"c", "4"}}},
        {"same keys, other order", {{kLongA, "1"}, {kLongB, "2"}}, {{kLongB, "5"}, {kLongA, "6"}}},
        {"more keys", {{"x", "1"}}, {{kLongA, "1"}, {"x", "2"}, {kLongB, "3"}}},
        {"nothing", {{kLongA, "1"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Map cleared = Filled(c.before);
        cleared.Clear();
        for (const auto& [key, value] : c.after) cleared.Set(key, value);

        Map assigned = Filled(c.before);
        const Map source = Filled(c.after);
        assigned = source;

        for (const Map* map : {&cleared, &assigned}) {
            EXPECT_EQ(EntriesOf(*map), c.after);
            EXPECT_EQ(map->size(), c.after.size());
            EXPECT_TRUE(*map == source);
            EXPECT_TRUE(Map(*map) == source);
            for (const auto& [key, value] : c.before) {
                bool kept = false;
                for (const auto& entry : c.after) kept = kept || entry.first == key;
                EXPECT_EQ(map->Contains(key), kept) << key;
                if (!kept) {
                    EXPECT_EQ(map->Find(key), nullptr) << key;
                }
            }
        }
    }
}

// Past the index's first size, every key is still found at its place and an overwrite keeps the
// first position.
TEST(InsertionOrderedMapTest, ManyKeysKeepTheirOrderAndAreFound) {
    Map map;
    Entries expected;
    for (int i = 0; i < 100; ++i) {
        map.Set("key " + std::to_string(i), std::to_string(i));
        expected.emplace_back("key " + std::to_string(i), std::to_string(i));
    }
    map.Set("key 7", "seven");
    expected[7].second = "seven";
    EXPECT_EQ(EntriesOf(map), expected);
    for (const auto& [key, value] : expected) {
        ASSERT_NE(map.Find(key), nullptr) << key;
        EXPECT_EQ(*map.Find(key), value);
    }
    EXPECT_FALSE(map.Contains("key 100"));

    Map moved = std::move(map);
    EXPECT_EQ(EntriesOf(moved), expected);
    EXPECT_TRUE(map.empty());  // NOLINT(bugprone-use-after-move): a moved-from map is empty
    EXPECT_FALSE(map.Contains("key 1"));
    map.Set("again", "1");
    EXPECT_EQ(EntriesOf(map), (Entries{{"again", "1"}}));
}
