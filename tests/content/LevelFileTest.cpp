/*
 * Checks how level JSON becomes a LevelFile: which fields are read, which values are accepted, and
 * what the error says when a text is refused. The good texts are parsed and compared field by
 * field. The bad ones are mostly assembled by Level() with a single fault each, then run through
 * one parameterized test that looks for the file name and the reason in the error. The last test
 * loads the shipped level folder, so a change to the rules that breaks a real level shows up here
 * too.
 */
#include <gtest/gtest.h>

#include "content/levels/LevelFile.h"
#include "engine/log/Log.h"

using content::LevelFile;
using content::PieceKind;

namespace {

// Holds the optional parts as well as the required ones: motion, a piece colour with alpha, tuning
// and a palette. Platform motion and colour sit on different pieces, so the test reads them by
// index.
const char* kValid = R"({
  "name": "Test Arena",
  "player": { "spawn": [-5, -10] },
  "enemy": { "spawn": [5, -10] },
  "pieces": [
    { "kind": "ground", "position": [0, -14.85], "size": [40, 2] },
    { "kind": "platform", "position": [4, 0], "size": [4, 0.5],
      "move": { "to": [4, 4], "duration": 2 }, "rotate": { "to": 30, "duration": 3 } },
    { "kind": "scenery", "position": [0, 6], "size": [3, 3], "color": "#3A6EA580" }
  ],
  "tuning": { "enemyHealth": 10, "enemyPlanSeconds": 1.2 },
  "palette": { "skyTop": "#102030", "skyBottom": "#405060", "far": "#708090", "near": "#A0B0C0",
               "skyline": "city" }
})";

TEST(LevelFileTest, ReadsEveryField) {
    auto r = LevelFile::Parse(kValid, "test.json");
    ASSERT_TRUE(r.level) << r.error;
    const auto& level = *r.level;
    EXPECT_EQ(level.name, "Test Arena");
    EXPECT_EQ(level.file, "test.json");
    EXPECT_EQ(level.playerSpawn, (engine::Vector2{-5, -10}));
    EXPECT_EQ(level.enemySpawn, (engine::Vector2{5, -10}));
    ASSERT_EQ(level.pieces.size(), 3u);
    EXPECT_EQ(level.pieces[0].kind, PieceKind::Ground);
    EXPECT_FLOAT_EQ(level.pieces[0].position.y, -14.85f);
    EXPECT_EQ(level.pieces[1].motion.moveTo, (engine::Vector2{4, 4}));
    EXPECT_FLOAT_EQ(level.pieces[1].motion.rotateDuration, 3);
    ASSERT_TRUE(level.pieces[2].color);
    // The fourth pair of hex digits is the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(level.pieces[2].color->a, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(level.Tuning("enemyHealth", 100), 10);
    // playerHealth is not in the text, so Tuning hands back the fallback passed in. The fallback
    // of 100 differs from the values in the text, so a lookup that missed a field would show.
    EXPECT_FLOAT_EQ(level.Tuning("playerHealth", 100), 100);
    EXPECT_FLOAT_EQ(level.Tuning("enemyPlanSeconds", 100), 1.2f);
    ASSERT_TRUE(level.palette);
    EXPECT_EQ(level.palette->skyTop, engine::Color::FromBytes(0x10, 0x20, 0x30));
    EXPECT_EQ(level.palette->skyBottom, engine::Color::FromBytes(0x40, 0x50, 0x60));
    EXPECT_EQ(level.palette->farHills, engine::Color::FromBytes(0x70, 0x80, 0x90));
    EXPECT_EQ(level.palette->nearSkyline, engine::Color::FromBytes(0xA0, 0xB0, 0xC0));
    EXPECT_TRUE(level.palette->city);
}

// The skyline is optional inside a palette, and the palette is optional inside a level. The first
// defaults to hills, while the second stays empty rather than being filled with default colours.
TEST(LevelFileTest, APaletteWithoutASkylineStandsOnHillsAndNoPaletteLeavesItToTheGame) {
    const std::string hills = R"({"name": "x", "player": {"spawn": [0, 0]}, "enemy": {"spawn": [1, 0]},
        "pieces": [{"kind": "ground", "position": [0, -14], "size": [40, 2]}],
        "palette": {"skyTop": "#000000", "skyBottom": "#000000", "far": "#000000", "near": "#000000"}})";
    auto r = LevelFile::Parse(hills, "hills.json");
    ASSERT_TRUE(r.level && r.level->palette) << r.error;
    EXPECT_FALSE(r.level->palette->city);
    const std::string none = R"({"name": "x", "player": {"spawn": [0, 0]}, "enemy": {"spawn": [1, 0]},
        "pieces": [{"kind": "ground", "position": [0, -14], "size": [40, 2]}]})";
    auto plain = LevelFile::Parse(none, "plain.json");
    ASSERT_TRUE(plain.level) << plain.error;
    EXPECT_FALSE(plain.level->palette);
}

// The pointers are not owned. They refer to literals or to the constant strings below, which live
// until the program ends.
struct BadCase {
    const char* what;
    const char* text;
    const char* expected;  // the message must name the field and the reason
};

class LevelFileRejects : public testing::TestWithParam<BadCase> {};

// The expected text is matched as a substring, so a case need not repeat the file name, which is
// checked on its own.
TEST_P(LevelFileRejects, NamingFileFieldAndReason) {
    auto r = LevelFile::Parse(GetParam().text, "bad.json");
    EXPECT_FALSE(r.level);
    EXPECT_NE(r.error.find("bad.json"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(GetParam().expected), std::string::npos) << r.error;
}

// The fields that a case does not vary. It has no opening brace and ends with a comma, because
// Level() puts the brace before it and the pieces after it.
constexpr const char* kHead = R"("name": "x", "player": {"spawn": [0, 0]}, "enemy": {"spawn": [1, 0]}, )";
const std::string kGround = R"({"kind": "ground", "position": [0, -14], "size": [40, 2]})";

// The extra text lands after the closing bracket of the pieces, so it must start with a comma.
std::string Level(const std::string& pieces, const std::string& extra = "") {
    return std::string("{") + kHead + "\"pieces\": [" + pieces + "]" + extra + "}";
}

// Putting the valid ground first keeps the missing-ground rule out of the way and makes the faulty
// piece number 1, which is the index the expected message names. kGround must stay defined above
// these strings, as they are initialized in order of definition.
const std::string kUnknownKind = Level(kGround + R"(, {"kind": "lava", "position": [0, 0], "size": [1, 1]})");
const std::string kMissing = Level(R"({"kind": "ground", "size": [40, 2]})");
const std::string kWrongType = Level(R"({"kind": "ground", "position": "here", "size": [40, 2]})");
// The bad number is the y value, so the message points at position[1] of pieces[1].
const std::string kOutOfRange = Level(kGround + R"(, {"kind": "obstacle", "position": [0, 900], "size": [1, 1]})");
const std::string kUnknownField = Level(kGround, R"(, "gravity": 3)");
const std::string kMovingObstacle =
    Level(kGround + R"(, {"kind": "obstacle", "position": [0, 0], "size": [1, 1], "move": {"to": [1, 1], "duration": 1}})");
// The obstacle is valid by itself, so what fails is the rule about the list as a whole.
const std::string kNoGround = Level(R"({"kind": "obstacle", "position": [0, 0], "size": [1, 1]})");
const std::string kBadTuning = Level(kGround, R"(, "tuning": {"enemyHealth": 0})");
// 0.1 lies under the lower bound of 0.5, which AcceptsTheBoundsOfEachRange shows to be allowed.
const std::string kBadPlanTime = Level(kGround, R"(, "tuning": {"enemyPlanSeconds": 0.1})");
const std::string kUnknownTuning = Level(kGround, R"(, "tuning": {"enemySpeed": 3})");
const std::string kPaletteMissing = Level(kGround, R"(, "palette": {"skyTop": "#000000", "skyBottom": "#000000", "near": "#000000"})");
const std::string kPaletteColor =
    Level(kGround, R"(, "palette": {"skyTop": "#000000", "skyBottom": "#000000", "far": "grey", "near": "#000000"})");
const std::string kPaletteSkyline = Level(
    kGround, R"(, "palette": {"skyTop": "#000000", "skyBottom": "#000000", "far": "#000000", "near": "#000000", "skyline": "forest"})");
const std::string kPaletteField = Level(
    kGround, R"(, "palette": {"skyTop": "#000000", "skyBottom": "#000000", "far": "#000000", "near": "#000000", "sun": "#FFFFFF"})");
const std::string kBadColor = Level(R"({"kind": "ground", "position": [0, -14], "size": [40, 2], "color": "blue"})");

// The first two texts fail as JSON, the third is valid JSON of the wrong shape, and the rest are
// objects with a fault in one field. -1e850 is beyond what a double can hold and must be reported
// as an error, not read as infinity.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileRejects,
    testing::Values(BadCase{"not json", "{ \"name\": ", "not valid JSON"},
                    BadCase{"number too large", " -1e850", "not valid JSON"},
                    BadCase{"not an object", "[1, 2]", "expected an object"},
                    BadCase{"unknown kind", kUnknownKind.c_str(), "pieces[1].kind: unknown piece kind \"lava\""},
                    BadCase{"missing field", kMissing.c_str(), "pieces[0].position: missing field"},
                    BadCase{"wrong type", kWrongType.c_str(), "pieces[0].position: expected [x, y]"},
                    BadCase{"out of range", kOutOfRange.c_str(), "pieces[1].position[1]: value 900 is out of range"},
                    BadCase{"unknown field", kUnknownField.c_str(), "gravity: unknown field"},
                    BadCase{"moving obstacle", kMovingObstacle.c_str(), "pieces[1].move: only a platform can move"},
                    BadCase{"no ground", kNoGround.c_str(), "pieces: a level needs at least one ground piece"},
                    BadCase{"tuning range", kBadTuning.c_str(), "tuning.enemyHealth: value 0 is out of range"},
                    BadCase{"plan time range", kBadPlanTime.c_str(),
                            "tuning.enemyPlanSeconds: value 0.1 is out of range"},
                    BadCase{"unknown tuning", kUnknownTuning.c_str(), "tuning.enemySpeed: unknown field"},
                    BadCase{"bad colour", kBadColor.c_str(), "pieces[0].color: expected #RRGGBB"},
                    BadCase{"palette colour missing", kPaletteMissing.c_str(), "palette.far: missing field"},
                    BadCase{"palette colour", kPaletteColor.c_str(), "palette.far: expected #RRGGBB"},
                    BadCase{"palette skyline", kPaletteSkyline.c_str(),
                            "palette.skyline: unknown skyline \"forest\" (known: hills, city)"},
                    BadCase{"palette field", kPaletteField.c_str(), "palette.sun: unknown field"}),
    [](const testing::TestParamInfo<BadCase>& info) {
        // GoogleTest allows just letters, digits and underscores in these names, so "not json"
        // becomes not_json. Two descriptions that differ in punctuation alone would collide, and
        // the names must be unique.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Every bound of a range is part of the range, written as the decimal a level author types.
TEST(LevelFileTest, AcceptsTheBoundsOfEachRange) {
    // As a float, 0.05 is about 0.05000000075. A limit kept as a float and compared with the
    // parsed double would therefore refuse the very number written here.
    const std::string text =
        Level(kGround + R"(, {"kind": "platform", "position": [-40, 40], "size": [0.05, 80],
        "rotation": -360, "move": {"to": [40, -40], "duration": 0.1}, "rotate": {"to": 360, "duration": 60}})",
              R"(, "tuning": {"enemyPlanSeconds": 0.5})");
    auto r = LevelFile::Parse(text, "bounds.json");
    ASSERT_TRUE(r.level) << r.error;
    EXPECT_FLOAT_EQ(r.level->pieces[1].size.x, 0.05f);
    EXPECT_FLOAT_EQ(r.level->pieces[1].motion.moveDuration, 0.1f);
    // Just under the lower bound, to show that the limit is not loosened to let 0.05 through.
    EXPECT_FALSE(
        LevelFile::Parse(Level(R"({"kind": "ground", "position": [0, -14], "size": [0.0499, 2]})"), "x.json")
            .level);
}

TEST(LevelFileTest, EveryShippedLevelLoads) {
    // Must exist before LoadFolder runs, since a level that fails to load is noticed here through
    // the log.
    engine::LogCapture log;
    auto levels = LevelFile::LoadFolder(LevelFile::ShippedFolder());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries()[0].message);
    EXPECT_GE(levels.size(), 5u);
    for (const auto& level : levels) EXPECT_FALSE(level.name.empty()) << level.file;
}

}  // namespace
